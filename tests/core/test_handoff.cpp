/*
 * Tests the file that carries a list of map names from a window to its reader, and the folders
 * that file lives in. Half of the tests write and read one file in a fresh temporary folder,
 * checking the bytes, the rule for names, the limits and the error texts. The others redirect the
 * environment through Folders, open HandOffFolder windows and look at what appears and vanishes on
 * disk. The environment has to be redirected before a window is made, and the windows have to end
 * before it is put back. One test starts this same program again as a second process, so that a
 * window can be killed without any clean-up of its own.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "core/HandOffFile.h"
#include "core/HandOffFolder.h"
#include "core/HandOffNames.h"
#include "core/HandOffPlace.h"
#include "platform/PlatformError.h"
#include "tests/support/Files.h"
#include "tests/support/TestHome.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <cstdio>
#include <functional>

using namespace core;

namespace {

// Points the runtime folder (none when empty) and the temporary folder
// elsewhere while it lives.
class Folders {
public:
    // Windows has no runtime folder: the hand-off place is in the temporary
    // folder, which is TMP's and TEMP's, and is shared by every test program
    // of the Wine prefix unless each test names its own.
    Folders(const QString& runtime, const QString& temp)
        : runtime_(qgetenv("XDG_RUNTIME_DIR")),
          temp_(qgetenv("TMPDIR")),
          tmp_(qgetenv("TMP")),
          windowsTemp_(qgetenv("TEMP")) {
        // The variables belong to the whole process, so what is set here holds for all code run
        // until the destructor puts the old values back. A Folders object therefore has to be made
        // before the windows it is meant for.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        qputenv("TMPDIR", QFile::encodeName(temp));
        // TMP and TEMP both get the runtime argument, not temp, so a test finds the hand-off place
        // under its runtime folder here too. The temp argument reaches only TMPDIR.
        if (!testsupport::kPosix) {
            const QByteArray own = QFile::encodeName(QDir::toNativeSeparators(runtime));
            qputenv("TMP", own);
            qputenv("TEMP", own);
        }
    }
    ~Folders() {
        qputenv("XDG_RUNTIME_DIR", runtime_);
        qputenv("TMPDIR", temp_);
        if (!testsupport::kPosix) {
            qputenv("TMP", tmp_);
            qputenv("TEMP", windowsTemp_);
        }
    }

private:
    // The values from before the constructor's changes. They are read in the initialiser list,
    // which runs before the constructor's body overwrites them.
    QByteArray runtime_;
    QByteArray temp_;
    QByteArray tmp_;
    QByteArray windowsTemp_;
};

}  // namespace

// Each slot with a twin ending in _data runs once for each row of that twin. The tests share
// nothing but dir_ and path_, which init() renews, so they can run alone or in a different order.
class TestHandOff : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so a row never sees
    // the files of the row before it.
    void init();

    void roundTrip_data();
    void roundTrip();
    void exactBytes_data();
    void exactBytes();
    void secondWriteReplacesTheFirst();
    void namesThatCannotTravel_data();
    void namesThatCannotTravel();
    void readsLinesAsTextReadersDo_data();
    void readsLinesAsTextReadersDo();
    void readErrors_data();
    void readErrors();
    void devicesAreReadOnlyToTheLimits();
    void writeFailureNamesTheFile();

    void ownFileIsNeverReachedThroughALink_data();
    void ownFileIsNeverReachedThroughALink();
    void givenFileMayBeALink();

    void placeIsAFolderOfItsOwn_data();
    void placeIsAFolderOfItsOwn();
    void folderNotOurOwnIsRefused_data();
    void folderNotOurOwnIsRefused();
    void eachWindowHasItsOwnFile();
    void leftoversOfDeadWindowsGoAtStart();
    // It is a slot so that the program can be started with its name as the argument and run
    // nothing else. In an ordinary run it skips itself.
    void helperWindowUntilKilled();

private:
    void writeBytes(const QByteArray& bytes);
    QByteArray readBytes() const;

    // Owns the folder all files of a test lie in. Giving it a new value deletes the previous
    // folder with its content.
    std::unique_ptr<QTemporaryDir> dir_;
    // Where the list goes in dir_. init() only sets the name, so a test starts with no file there.
    QString path_;
};

void TestHandOff::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(kHandOffFileName);
}

// Goes round writeMapList, so that the reader can be given bytes the writer would never produce.
void TestHandOff::writeBytes(const QByteArray& bytes) {
    testsupport::writeFile(path_, bytes);
}

// Goes round readMapList, so that the writer is judged by its bytes. A mistake that writer and
// reader had in common would pass a round trip unnoticed.
QByteArray TestHandOff::readBytes() const {
    return testsupport::readFile(path_);
}

void TestHandOff::roundTrip_data() {
    QTest::addColumn<QStringList>("names");

    QTest::newRow("two maps") << QStringList{"harbor", "mill"};
    QTest::newRow("blanks kept") << QStringList{" lead", "trail ", "in ner", "  "};
    QTest::newRow("case kept, two entries") << QStringList{"Harbor", "harbor"};
    QTest::newRow("duplicates kept") << QStringList{"mill", "mill"};
    QTest::newRow("non-ASCII") << QStringList{QStringLiteral("m\u00fchle")};
    // A decoder that takes each line for a new text could see the leading U+FEFF as a mark and
    // drop it. The name has to come back with it.
    QTest::newRow("byte order mark first") << QStringList{QStringLiteral("\ufeffharbor")};
    QTest::newRow("empty list") << QStringList{};
}

void TestHandOff::roundTrip() {
    QFETCH(QStringList, names);
#ifdef Q_OS_WIN
    if (names.join(QString()).contains(QChar(0xfeff))) {
        QSKIP("the ANSI code page, the file's encoding on Windows, has no U+FEFF");
    }
#endif
    writeMapList(path_, names);
    QCOMPARE(readMapList(path_), names);
}

void TestHandOff::exactBytes_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("two maps") << QStringList{"harbor", "mill"}
                              << QByteArray(" 2 \r\nharbor\r\nmill\r\n");
    QTest::newRow("none: one line") << QStringList{} << QByteArray(" 0 \r\n");
    // The count grows to two digits and keeps one blank on each side: 6 bytes for the first line,
    // then 12 lines of 3 bytes, 42 in all.
    QTest::newRow("two-digit count")
        << QStringList(12, "m") << QByteArray(" 12 \r\n") + QByteArray("m\r\n").repeated(12);
}

void TestHandOff::exactBytes() {
    QFETCH(QStringList, names);
    QFETCH(QByteArray, bytes);
    writeMapList(path_, names);
    QCOMPARE(readBytes(), bytes);
}

void TestHandOff::secondWriteReplacesTheFirst() {
    writeMapList(path_, {"harbor", "mill", "quarry"});
    writeMapList(path_, {"dock"});
    // The first list takes 27 bytes and the second 11. Were the file not cut, 16 old bytes would
    // stay at its end, and the reader would not notice, as it ignores what follows the announced
    // names. So the bytes are compared as well.
    QCOMPARE(readBytes(), QByteArray(" 1 \r\ndock\r\n"));
    QCOMPARE(readMapList(path_), QStringList{"dock"});
}

// The one rule of what the file can carry: a refused name is refused by the
// writer before it touches the file; any other comes back exactly.
void TestHandOff::namesThatCannotTravel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");  // empty: the name travels
    QTest::addColumn<QString>("shown");

    QTest::newRow("line feed") << "har\nbor"
                               << "a line break"
                               << "har\\nbor";
    QTest::newRow("carriage return") << "harbor\r"
                                     << "a line break"
                                     << "harbor\\r";
    QTest::newRow("CR LF") << "har\r\nbor"
                           << "a line break"
                           << "har\\r\\nbor";
    QTest::newRow("tab") << "har\tbor"
                         << "a tab"
                         << "har\\tbor";
    // Put together from parts because a QString made from a plain literal ends at the first NUL.
    QTest::newRow("NUL") << QString("har") + QChar(0) + "bor"
                         << "the control character \\0"
                         << "har\\0bor";
    QTest::newRow("escape") << "\x1b[31mharbor"
                            << "the control character \\x1b"
                            << "\\x1b[31mharbor";
    QTest::newRow("DEL") << "harbor\x7f"
                         << "the control character \\x7f"
                         << "harbor\\x7f";
    QTest::newRow("C1 next line") << QStringLiteral("har\u0085bor") << "the control character \\x85"
                                  << "har\\x85bor";
    // Half of a surrogate pair on its own. It is no character, so not even UTF-8 can store it, and
    // the message shows it as an escape.
    QTest::newRow("outside the encoding")
        << QString("mill") + QChar(0xD800) << "which the system's text encoding cannot store"
        << "mill\\ud800";
    QTest::newRow("leading blank") << " harbor"
                                   << ""
                                   << "";
    QTest::newRow("trailing blank") << "harbor "
                                    << ""
                                    << "";
    QTest::newRow("blanks only") << "   "
                                 << ""
                                 << "";
    // U+00A0 comes right after the last C1 control character, U+009F, so this row holds the upper
    // end of the refused range in place.
    QTest::newRow("no-break space") << QStringLiteral("har\u00a0bor") << ""
                                    << "";
    // UTF-8 stores every character; a Windows code page (unless it is UTF-8)
    // has none beyond the BMP.
#ifdef Q_OS_WIN
    const bool storesAll = ::GetACP() == CP_UTF8;
#else
    const bool storesAll = true;
#endif
    // In a QString this is the pair D83C DFF0. Unlike the lone D800 above, the two halves together
    // are a character, so a check that looked at one unit at a time would refuse it wrongly.
    const QString castle = QStringLiteral("\U0001F3F0");
    QTest::newRow("outside the BMP")
        << "harbor" + castle
        << (storesAll ? QString() : QString("which the system's text encoding cannot store"))
        << (storesAll ? QString() : castle);
}

void TestHandOff::namesThatCannotTravel() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    QFETCH(QString, shown);
    // A known list has to be there first. Only then can the comparison at the end tell a writer
    // that refused in time from one that had already emptied the file.
    writeMapList(path_, {"dock"});
    const QByteArray before = readBytes();

    // The same rule is asked twice, here directly and below through the writer, and both have to
    // give the same text. Code that checks a name early can thus show what the writer would say.
    const std::optional<QString> problem = mapNameProblem(name);
    if (why.isEmpty()) {
        QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
        writeMapList(path_, {"harbor", name});
        QCOMPARE(readMapList(path_), (QStringList{"harbor", name}));
        return;
    }
    QVERIFY(problem);
    QVERIFY2(problem->contains(u'"' + shown + u'"'), qPrintable(*problem));
    QVERIFY2(problem->contains(why), qPrintable(*problem));
    try {
        // The good name comes first on purpose. A writer that checked each name just before
        // writing it would have replaced "dock" by the time it met the bad one.
        writeMapList(path_, {"harbor", name});
        // Reached only when the writer took the name without throwing.
        QFAIL("no error");
    } catch (const HandOffError& e) {
        QCOMPARE(e.describe(), *problem);
    }
    QCOMPARE(readBytes(), before);
}

void TestHandOff::readsLinesAsTextReadersDo_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("no blanks around the count")
        << QByteArray("2\r\na\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("several blanks") << QByteArray("   1   \r\nharbor\r\n") << QStringList{"harbor"};
    QTest::newRow("LF only") << QByteArray(" 2 \nharbor\nmill\n") << QStringList{"harbor", "mill"};
    QTest::newRow("CR only") << QByteArray(" 2 \rharbor\rmill\r") << QStringList{"harbor", "mill"};
    QTest::newRow("line ends mixed")
        << QByteArray(" 3 \r\nharbor\nmill\rdock\r\n") << QStringList{"harbor", "mill", "dock"};
    QTest::newRow("last line unterminated") << QByteArray(" 1 \r\nharbor") << QStringList{"harbor"};
    // After the count, a line is a name whatever it holds. The line with one blank gives " " and
    // the empty line gives "", and neither is skipped.
    QTest::newRow("blank and empty lines")
        << QByteArray(" 2 \r\n \r\n\r\n") << QStringList{" ", ""};
    QTest::newRow("lines after the count ignored")
        << QByteArray(" 1 \r\nharbor\r\nmill\r\n") << QStringList{"harbor"};
    // The count line has no line end at all here, and is still taken as a whole line.
    QTest::newRow("count 0 with nothing after it") << QByteArray(" 0 ") << QStringList{};
    // The reader takes the file in chunks of 64 KiB: here the CR is the last
    // byte of the first chunk and its LF the first of the next.
    const QByteArray wide(64 * 1024 - 6, 'a');
    // The count line takes 5 bytes and the name 65530, so the CR is at offset 65535 and the LF at
    // 65536. A reader that forgot the CR between chunks would take the LF for an empty line and
    // return "" instead of "b".
    QTest::newRow("CR LF across the reader's chunks") << QByteArray(" 2 \r\n") + wide + "\r\nb\r\n"
                                                      << QStringList{wide, "b"};
    // Exactly the limit, which is still allowed. The rows "first line too long" and "a name too
    // long" below add one byte and are refused.
    const QByteArray longest(kMaxHandOffLineBytes, 'a');
    QTest::newRow("a line of 64 KiB") << QByteArray(" 1 \r\n") + longest + "\r\n"
                                      << QStringList{longest};
}

void TestHandOff::readsLinesAsTextReadersDo() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    writeBytes(bytes);
    QCOMPARE(readMapList(path_), names);
    // Reading leaves the file as it is; it neither removes it nor evens out its line ends.
    QCOMPARE(readBytes(), bytes);
}

void TestHandOff::readErrors_data() {
    QTest::addColumn<QByteArray>("bytes");  // null: no file at all
    QTest::addColumn<QString>("why");

    QTest::newRow("missing") << QByteArray() << "does not exist";
    // The words in angle brackets are marks for readErrors(), which makes a folder or an oversized
    // file instead of writing them as content.
    QTest::newRow("a folder") << QByteArray("<folder>") << "is a folder";
    QTest::newRow("empty file") << QByteArray("") << "empty";
    QTest::newRow("no number") << QByteArray("harbor\r\nmill\r\n") << "no count";
    QTest::newRow("blank first line") << QByteArray(" \r\nharbor\r\n") << "no count";
    QTest::newRow("negative count") << QByteArray(" -1 \r\n") << "no count";
    QTest::newRow("number and text") << QByteArray(" 2x \r\na\r\nb\r\n") << "no count";
    // QByteArrayLiteral takes its length from the literal and so keeps what follows the NUL. A
    // QByteArray made from a plain literal would end there and hold only " 2".
    QTest::newRow("NUL in the first line")
        << QByteArrayLiteral(" 2\0 \r\na\r\nb\r\n") << "its first line \" 2\\0 \" holds no count";
    // Of the 200 bytes only the first 60 are shown, each as a four-character escape, followed by
    // dots. A broken file can so not flood the message.
    QTest::newRow("a long first line shown by its start")
        << QByteArray(200, '\x01') << "\"" + QString("\\x01").repeated(60) + "...\" holds no count";
    QTest::newRow("fewer lines") << QByteArray(" 3 \r\nharbor\r\nmill\r\n")
                                 << "announces 3 map names but holds only 2";
    // Blanks only, and no line end. The answer is about the length and not about a missing count,
    // so the limit is applied before the line is looked at.
    QTest::newRow("first line too long")
        << QByteArray(kMaxHandOffLineBytes + 1, ' ') << "line 1 is longer than 64 KiB";
    QTest::newRow("a name too long")
        << QByteArray(" 2 \r\nharbor\r\n") + QByteArray(kMaxHandOffLineBytes + 1, 'm') + "\r\n"
        << "line 3 is longer than 64 KiB";
    QTest::newRow("larger than 16 MiB") << QByteArray("<huge>") << "larger than 16 MiB";
    // The rule the writer applies to names holds for reading as well, since a file may come from
    // elsewhere. The reader's message names the line and then repeats the rule's own text.
    QTest::newRow("a tab in a name") << QByteArray(" 2 \r\nharbor\r\nmi\tll\r\n")
                                     << "line 3 holds a name that cannot be used.\r\n"
                                        "The map name \"mi\\tll\" cannot be used: it holds a tab.";
    QTest::newRow("NUL in a name")
        << QByteArrayLiteral(" 1 \r\nhar\0bor\r\n") << "\"har\\0bor\" cannot be used";
#ifndef Q_OS_WIN
    // A Latin-1 name where the system's encoding is UTF-8.
    QTest::newRow("bytes not in the encoding") << QByteArray(
                                                      " 1 \r\nh\xe4"
                                                      "fen\r\n")
                                               << "line 2 holds bytes the system's text encoding "
                                                  "cannot read: \"h\\xe4fen\"";
#endif
}

void TestHandOff::readErrors() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    if (bytes == "<folder>") {
        QVERIFY(QDir().mkdir(path_));
    } else if (bytes == "<huge>") {
        // The file starts as a valid list, so its size is the only reason left to refuse it.
        writeBytes(" 1 \r\nharbor\r\n");
        QFile file(path_);
        QVERIFY(file.resize(kMaxHandOffBytes + 1));  // sparse: costs no disc space
    } else if (!bytes.isNull()) {
        writeBytes(bytes);
    }
    const QByteArray before = readBytes();
    try {
        readMapList(path_);
        QFAIL("no error");
    } catch (const HandOffError& e) {
        // Whatever went wrong, the message names the file and ends with what the user can do. Both
        // are checked for each row, next to the row's own reason.
        QVERIFY2(e.describe().contains(kHandOffFileName), qPrintable(e.describe()));
        QVERIFY2(e.describe().contains(why), qPrintable(e.describe()));
        // Nothing in it can cut or break the message.
        QVERIFY2(e.describe().endsWith("Use Set mapnames to choose the maps again."),
                 qPrintable(e.describe()));
        QVERIFY(!e.describe().contains(QChar::Null));
    }
    QCOMPARE(readBytes(), before);
}

// Devices and pipes have no size to look at first: reading stops at the limit.
void TestHandOff::devicesAreReadOnlyToTheLimits() {
#ifdef Q_OS_UNIX
    // The device gives NUL bytes without end and never a line end, so the first line hits its
    // limit before a count is looked for.
    try {
        readMapList(QStringLiteral("/dev/zero"));
        QFAIL("no error");
    } catch (const HandOffError& e) {
        QVERIFY2(e.describe().contains("line 1 is longer than 64 KiB"), qPrintable(e.describe()));
    }

    // Endless short lines from a pipe, with a count that never runs out.
    const QString fifo = dir_->filePath("fifo");
    // A named pipe reports no useful size, so the limit for the whole file can only be kept by
    // counting the bytes as they come.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess writer;
    // The path goes in as $0 and needs no quoting inside the script. Each line has 61 bytes with
    // its line end, so the 16 MiB are used up after about 275,000 of the announced 2,000,000,000
    // names. The writer has to run beside the reader, because opening a pipe waits for the other
    // end.
    writer.start("sh",
                 {"-c", "{ echo ' 2000000000'; yes " + QString(60, u'm') + "; } > \"$0\"", fifo});
    QVERIFY(writer.waitForStarted());
    try {
        readMapList(fifo);
        QFAIL("no error");
    } catch (const HandOffError& e) {
        QVERIFY2(e.describe().contains("larger than 16 MiB"), qPrintable(e.describe()));
    }
    writer.kill();
    writer.waitForFinished();
#else
    QSKIP("no /dev/zero or named pipes here");
#endif
}

// A failure of the file system arrives as PlatformError with the operation, the path and a reason,
// whereas a refused name arrives as HandOffError. Callers of the writer have to expect both.
void TestHandOff::writeFailureNamesTheFile() {
    const QString path = dir_->filePath("missing/temp.dat");
    try {
        writeMapList(path, {"harbor"});
        QFAIL("no error");
    } catch (const platform::PlatformError& e) {
        QCOMPARE(e.operation(), QStringLiteral("Write file"));
        QCOMPARE(e.paths(), QStringList{path});
        QVERIFY(!e.reason().isEmpty());
    }
}

// A window's own file is opened without following a link and only as a
// regular file, reading and writing alike; what a link points to is never
// touched, and nothing in its place can hold the window.
void TestHandOff::ownFileIsNeverReachedThroughALink_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("readWhy");
    QTest::addColumn<QString>("writeWhy");
    const QString read = "it is a link, and the map list is never read through a link";
    const QString written = "it is a link, and the map list is never written through a link";
    QTest::newRow("a link to a list") << "link" << read << written;
    QTest::newRow("a link to nowhere") << "dangling" << read << written;
    QTest::newRow("a link to a folder") << "folderLink" << read << written;
#ifdef Q_OS_UNIX
    QTest::newRow("a pipe nobody writes") << "fifo"
                                          << "it is not a regular file"
                                          << "it is not a regular file";
#endif
    QTest::newRow("a folder") << "folder"
                              << "it is a folder" << QString();
}

void TestHandOff::ownFileIsNeverReachedThroughALink() {
    QFETCH(QString, obstacle);
    QFETCH(QString, readWhy);
    QFETCH(QString, writeWhy);
    const QString target = dir_->filePath("target.dat");
    // The folder and the pipe need no link, so those rows run wherever they exist.
    if (obstacle != "folder" && obstacle != "fifo" && !testsupport::kPosix) {
        QSKIP("QFile::link makes a shortcut on Windows, which is no link to follow");
    }
    if (obstacle == "link") {
        testsupport::writeFile(target, " 1 \r\nmill\r\n");
        QVERIFY(QFile::link(target, path_));
    } else if (obstacle == "dangling") {
        // The target is never made. A writer that followed the link would create it, which the
        // check for its existence at the end would show.
        QVERIFY(QFile::link(target, path_));
    } else if (obstacle == "folderLink") {
        QVERIFY(QDir().mkdir(target));
        QVERIFY(QFile::link(target, path_));
#ifdef Q_OS_UNIX
    } else if (obstacle == "fifo") {
        // Opening a pipe for reading in the plain way waits until someone opens it for writing.
        // Nobody does here, so such a reader would hang instead of throwing.
        QCOMPARE(::mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
#endif
    } else {
        QVERIFY(QDir().mkdir(path_));
    }
    const QFileInfo before(target);
    const QByteArray targetBytes = before.isFile() ? testsupport::readFile(target) : QByteArray();

    try {
        // The reader has to be told that the file is the window's own; without that it follows
        // links, as givenFileMayBeALink() shows. The writer below takes no such argument and
        // refuses a link by itself.
        readMapList(path_, ListFile::Own);
        QFAIL("read");
    } catch (const HandOffError& e) {
        QVERIFY2(e.describe().contains(QDir::toNativeSeparators(path_)), qPrintable(e.describe()));
        QVERIFY2(e.describe().contains(readWhy), qPrintable(e.describe()));
    }
    try {
        writeMapList(path_, {"harbor"});
        QFAIL("written");
    } catch (const platform::PlatformError& e) {
        QCOMPARE(e.paths(), QStringList{path_});
        QVERIFY2(e.reason().contains(writeWhy), qPrintable(e.reason()));
    }
    // What the link points to is as it was, or still missing.
    QCOMPARE(QFileInfo::exists(target), before.exists());
    if (before.isFile()) {
        QCOMPARE(testsupport::readFile(target), targetBytes);
    } else if (before.isDir()) {
        QVERIFY(QDir(target).isEmpty());
    }
}

// A file the user names on the command line may be a link (a list kept
// elsewhere, or the shell's <(...)), and is read through it.
void TestHandOff::givenFileMayBeALink() {
    if (!testsupport::kPosix) {
        QSKIP("QFile::link makes a shortcut on Windows, which is no link to follow");
    }
    const QString target = dir_->filePath("target.dat");
    testsupport::writeFile(target, " 1 \r\nmill\r\n");
    QVERIFY(QFile::link(target, path_));
    // Without a second argument the reader treats the file as a given one, so both calls have to
    // follow the link.
    QCOMPARE(readMapList(path_), QStringList{"mill"});
    QCOMPARE(readMapList(path_, ListFile::Given), QStringList{"mill"});
}

// Two windows never share a list: each has a folder of its own, and one
// window's end leaves the other's list as it was.
void TestHandOff::eachWindowHasItsOwnFile() {
    const QString runtimeDir = dir_->filePath("runtime");
    // Open to its owner alone, as a runtime folder has to be.
    QVERIFY(QDir().mkdir(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Declared before the windows and so destroyed after them: their folders are removed while the
    // environment still names the test's own place.
    const Folders folders(runtimeDir, dir_->path());
    // Held by pointer so that this window can end in the middle of the test while the second stays
    // open.
    auto first = std::make_unique<HandOffFolder>();
    HandOffFolder second;
    QVERIFY(first->path() != second.path());
    writeMapList(first->path(), {"harbor"});
    writeMapList(second.path(), {"mill", "dock"});
    QCOMPARE(readMapList(first->path(), ListFile::Own), QStringList{"harbor"});
    QCOMPARE(readMapList(second.path(), ListFile::Own), (QStringList{"mill", "dock"}));

    // A third window starting while both are open takes neither for a dead one's.
    QCOMPARE(removeDeadWindowFolders(), 0);
    const QString firstFolder = first->folder();
    // The end of a window takes its folder and the lock file beside it, and nothing of the other
    // window's.
    first.reset();
    QVERIFY(!QFileInfo::exists(firstFolder));
    QVERIFY(!QFileInfo::exists(firstFolder + ".lock"));
    QCOMPARE(readMapList(second.path(), ListFile::Own), (QStringList{"mill", "dock"}));
}

// A window that died (here: killed) leaves its folder; the next window to
// start removes it, and leaves alone the folder of a window still running.
void TestHandOff::leftoversOfDeadWindowsGoAtStart() {
#ifdef Q_OS_LINUX
    const QString runtimeDir = dir_->filePath("runtime");
    QVERIFY(QDir().mkdir(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const Folders folders(runtimeDir, dir_->path());
    const QString base = runtimeDir + "/sorvind";

    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The helper's test home sets a runtime folder of its own; this one is the test's.
    env.insert("SORVIND_TEST_WINDOW_HELPER", runtimeDir);
    helper.setProcessEnvironment(env);
    // The link in /proc leads to this very test program, and the argument makes it run only the
    // helper slot.
    helper.start(QFileInfo("/proc/self/exe").symLinkTarget(), {"helperWindowUntilKilled"});
    QVERIFY(helper.waitForStarted());
    // The helper never ends by itself, and a failed check returns from the function at once. The
    // guard kills it on each of those ways out.
    const auto end = qScopeGuard([&] {
        helper.kill();
        helper.waitForFinished();
    });
    // Qt Test's own lines come first.
    QString output;
    // The line end is part of the pattern, so a path that has arrived only in part does not match
    // yet and the loop reads on.
    static const QRegularExpression said("window: (.*)\n");
    QRegularExpressionMatch match;
    // The match is tried before waiting, so no time is lost once the line is there. The loop also
    // ends when nothing comes for 10 seconds or the helper is gone, and the check below then shows
    // what was read.
    while (!(match = said.match(output)).hasMatch() && helper.waitForReadyRead(10000)) {
        output += QString::fromLocal8Bit(helper.readAllStandardOutput());
    }
    QVERIFY2(match.hasMatch(), qPrintable(output));
    const QString dead = match.captured(1);
    QVERIFY2(QFileInfo(dead).isDir(), qPrintable(dead));
    QCOMPARE(QFileInfo(dead).path(), base);

    // Running: its folder stays.
    {
        // Making a window is what clears away dead ones, so this start gives the running helper's
        // folder its chance to be removed by mistake. The block ends the window again, so that it
        // leaves nothing for the listing at the end.
        HandOffFolder other;
        QVERIFY(QFileInfo(dead + "/temp.dat").isFile());
    }
    helper.kill();
    QVERIFY(helper.waitForFinished());
    QVERIFY(QFileInfo(dead + "/temp.dat").isFile());  // nothing removes it but a start

    HandOffFolder next;
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(!QFileInfo::exists(dead + ".lock"));
    const QString name = QFileInfo(next.folder()).fileName();
    // Hidden entries are listed too. What remains is the new window's folder and its lock file, so
    // nothing is left of the helper or of the window in the block.
    QCOMPARE(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{name, name + ".lock"}));
#else
    QSKIP("the helper is found through /proc");
#endif
}

// Run by leftoversOfDeadWindowsGoAtStart as a process of its own: a window
// that has written its list and stays until it is killed.
void TestHandOff::helperWindowUntilKilled() {
    if (qEnvironmentVariableIsEmpty("SORVIND_TEST_WINDOW_HELPER")) {
        QSKIP("the helper process of leftoversOfDeadWindowsGoAtStart");
    }
    // Has to come before the window is made, as the place is looked up from this variable. The
    // value is the runtime folder of the test that started the process.
    qputenv("XDG_RUNTIME_DIR", qgetenv("SORVIND_TEST_WINDOW_HELPER"));
    HandOffFolder window;
    // Written before the folder is printed: once the other process has read the line, it can count
    // on the list being there.
    writeMapList(window.path(), {"harbor"});
    std::printf("window: %s\n", qPrintable(window.folder()));
    // Output into a pipe is held back in a buffer, and a killed process never empties it. Without
    // this the other side would wait in vain.
    std::fflush(stdout);
    // Never returns, so the window's destructor does not run and its folder stays behind, which is
    // what the test needs.
    for (;;) {
        QTest::qSleep(1000);
    }
}

// The file lives in a folder of Sorvind's own: in the runtime folder when
// there is one, else in the temporary folder under a name of this user's.
void TestHandOff::placeIsAFolderOfItsOwn_data() {
    QTest::addColumn<bool>("runtime");
    QTest::newRow("runtime folder") << true;
    QTest::newRow("no runtime folder") << false;
}

void TestHandOff::placeIsAFolderOfItsOwn() {
#ifdef Q_OS_UNIX
    QFETCH(bool, runtime);
    const QString runtimeDir = dir_->filePath("runtime");
    const QString tempDir = dir_->filePath("tmp");
    QVERIFY(QDir().mkdir(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir().mkdir(tempDir));
    const Folders folders(runtime ? runtimeDir : QString(), tempDir);
    // The temporary folder is shared by all users, so the name carries the user's number: for user
    // 1000 it is "sorvind-1000". A runtime folder belongs to one user and needs no number.
    const QString folder =
        runtime ? runtimeDir + "/sorvind" : tempDir + "/sorvind-" + QString::number(::geteuid());

    // Looking the place up makes nothing; a window makes it.
    QCOMPARE(handOffPlace(), folder);
    QVERIFY(!QFileInfo::exists(folder));
    HandOffFolder window;
    const QString own = window.folder();
    QCOMPARE(QFileInfo(own).path(), folder);
    // The process number is followed by a further part, which keeps apart two windows of the same
    // process, as in eachWindowHasItsOwnFile().
    QVERIFY2(QFileInfo(own).fileName().startsWith(
                 "window-" + QString::number(QCoreApplication::applicationPid()) + "-"),
             qPrintable(own));
    QCOMPARE(window.path(), own + "/temp.dat");
    // Both levels are checked, the shared place and the window's folder in it. The mask leaves
    // only the permission bits, so 0700 means that nobody but the owner may list, enter or change
    // them.
    for (const QString& made : {folder, own}) {
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(made).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 0777, 0700u);
    }
    // Made once, then used as it is.
    QCOMPARE(makeHandOffPlace(), folder);
    writeMapList(window.path(), {"harbor"});
    QCOMPARE(readMapList(window.path(), ListFile::Own), QStringList{"harbor"});
    // One entry and no more: neither the place nor a window leaves anything else in the folder
    // around it.
    QCOMPARE(
        QDir(runtime ? runtimeDir : tempDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{QFileInfo(folder).fileName()});
    // The lock lies beside the window's folder and not in it, so removing a window means removing
    // two entries.
    const QString name = QFileInfo(own).fileName();
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{name, name + ".lock"}));

    // Removed with what it holds, as often as asked; asked for again, made again.
    window.remove();
    window.remove();
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // path() does more than give a name: it makes the removed folder again, under the same name as
    // before.
    QCOMPARE(window.path(), own + "/temp.dat");
    QVERIFY(QFileInfo(own).isDir());
#else
    QSKIP("the per-user temporary folder is the user's own here");
#endif
}

// A folder in a shared temporary folder that someone else made, or made a
// link, is refused before anything is read or written through it.
void TestHandOff::folderNotOurOwnIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("a link to another folder") << "link"
                                              << "is a link, not a folder";
    QTest::newRow("a file") << "file"
                            << "is not a folder";
    QTest::newRow("open to others") << "open"
                                    << "other users may open the folder";
    QTest::newRow("another user's") << "foreign"
                                    << "belongs to another user";
}

void TestHandOff::folderNotOurOwnIsRefused() {
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString tempDir = dir_->filePath("tmp");
    QVERIFY(QDir().mkdir(tempDir));
    const Folders folders(QString(), tempDir);
    const QString folder = tempDir + "/sorvind-" + QString::number(::geteuid());
    const QString elsewhere = dir_->filePath("elsewhere");
    QVERIFY(QDir().mkdir(elsewhere));
    if (kind == "link") {
        QVERIFY(QFile::link(elsewhere, folder));
    } else if (kind == "file") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(" 1 \r\nharbor\r\n");
    } else {
        QVERIFY(QDir().mkdir(folder));
        // Set outright because what mkdir gives depends on the umask. This is 0755: others may
        // look in but not write, and that is already enough to be refused.
        QVERIFY(QFile::setPermissions(
            folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        if (kind == "foreign") {
            if (::geteuid() != 0) {
                QSKIP("only root can give a folder to another user");
            }
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
            // Back to 0700, so that the owner is the only thing wrong. Otherwise the refusal could
            // be about the permissions instead.
            QVERIFY(QFile::setPermissions(folder,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    }

    // The window starts all the same; where the list would go, it says why not.
    HandOffFolder window;
    // Looking the place up, making it and asking a window for its file all have to refuse in the
    // same way, so that no caller gets a path into a folder that is not the user's own.
    const std::function<QString()> lookUps[] = {&handOffPlace, &makeHandOffPlace,
                                                [&] { return window.path(); }};
    for (const auto& lookUp : lookUps) {
        try {
            lookUp();
            QFAIL("no error");
        } catch (const platform::PlatformError& e) {
            QVERIFY2(e.reason().contains(folder), qPrintable(e.reason()));
            QVERIFY2(e.reason().contains(why), qPrintable(e.reason()));
        }
    }
    // In the link row this shows that none of the three calls made anything through the link.
    QVERIFY(QDir(elsewhere).isEmpty());
    // The file in the folder's place is neither replaced nor emptied by the attempts to make the
    // folder.
    if (kind == "file") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(" 1 \r\nharbor\r\n"));
    }
#else
    QSKIP("the per-user temporary folder is the user's own here");
#endif
}

SORVIND_TEST_APPLESS_MAIN(TestHandOff)
#include "test_handoff.moc"
