// The journal a gathering keeps and taking the gathering back from it: only
// copies still exactly as made are removed, journals that are not to be
// followed are refused, and a fault or an interruption removes nothing.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/GatheringPipeline.h"
#include "core/HandOffFile.h"
#include "core/Journal.h"
#include "core/Selection.h"
#include "core/UndoPipeline.h"
#include "platform/FaultArming.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/FileStamps.h"
#include "platform/Interrupt.h"
#include "platform/ShownText.h"
#include "tests/support/BtrfsImage.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/Files.h"
#include "tests/support/Mount.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/TreeSnapshot.h"

using testsupport::ScriptedDialogs;
using testsupport::TreeSnapshot;
using Outcome = core::UndoReport::Outcome;

namespace {

// True only when the program started, ended by itself within 20 seconds and gave exit code 0. A
// tool that isn't installed gives false just as one that failed, so a caller can't tell the two
// apart: with chattr false means skip the test, with the remount to read-only it fails the test.
bool run(const QStringList& command) {
    QProcess process;
    process.start(command.value(0), command.mid(1));
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

int modeOf(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
#else
    Q_UNUSED(path);
    return -1;
#endif
}

// Bytes that don't parse, or whose top level isn't an object, come back as an empty object and not
// as an error. journalOf counts on this to pass over a damaged journal.
QJsonObject objectOf(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

QByteArray bytesOf(const QJsonObject& object) {
    return QJsonDocument(object).toJson();
}

}  // namespace

class TestUndo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theHistoryIsBounded();
    void aFolderMadeAnewStartsItsOwnHistory();

    void aGatheringKeepsItsJournal_data();
    void aGatheringKeepsItsJournal();
    void onlyCopiesStillAsMadeAreRemoved_data();
    void onlyCopiesStillAsMadeAreRemoved();
    void clonesAreToldByTheirStamps_data();
    void clonesAreToldByTheirStamps();
    void theFolderGoesOnlyWhenTheGatheringMadeIt_data();
    void theFolderGoesOnlyWhenTheGatheringMadeIt();
    void aNewerGatheringReplacesTheJournal();
    void theNewestGatheringIsFoundWithoutAFolder();
    void journalsThatAreNotFollowed_data();
    void journalsThatAreNotFollowed();
    void aJournalThatCannotBeWritten_data();
    void aJournalThatCannotBeWritten();
    void aCopyThatCannotBeMovedStopsTheUndo();
    void aRemovalThatFailsIsKeptForTheNextTry();
    void interruptedWhileCheckingRemovesNothing();
    void anUndoCutShortIsFinishedByTheNext_data();
    void anUndoCutShortIsFinishedByTheNext();
    void journalRoundTrip_data();
    void journalRoundTrip();
    void aLargeJournalReadsBackWhole();

private:
    QString path(const QString& name) const { return tmp_->filePath(name); }
    // Gathers the harbor and mill shots of the "folder/name" entries (each
    // made once, holding its own entry as bytes) into out, numbering on when
    // out holds some already.
    core::GatheringReport gather(const QStringList& entries, const QString& out);
    core::UndoReport undo(const QString& out);
    // The journal file of the last gathering into out.
    QString journalOf(const QString& out) const;
    // The one message box the last gather or undo showed (of the given index).
    ScriptedDialogs::Box box(qsizetype index = 0) const { return boxes_.value(index); }

    // Made anew for each row; destroying it deletes the whole tree, journals included.
    std::unique_ptr<QTemporaryDir> tmp_;
    // Overwritten by each gather and each undo, so a test has to check the boxes of one call
    // before it makes the next.
    QList<ScriptedDialogs::Box> boxes_;
};

void TestUndo::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    // Each test's journals in a state folder of its own.
    qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
    QVERIFY(QDir().mkpath(path("state")));
#ifdef Q_OS_WIN
    // Here the journals live in the test home's local data folder, which no
    // variable moves: each test starts without what the one before left there
    // (a file in the folder's place included).
    const QString journals = core::journalFolder();
    QFile::remove(journals);
    QVERIFY(QDir(journals).removeRecursively());
#endif
    boxes_.clear();
}

void TestUndo::cleanup() {
    tmp_.reset();
}

core::GatheringReport TestUndo::gather(const QStringList& entries, const QString& out) {
    core::Selection selection;
    for (const QString& entry : entries) {
        const QString folder = path(entry.section(u'/', 0, 0));
        if (!QFileInfo::exists(path(entry))) {
            testsupport::writeFile(path(entry), entry.toUtf8());
        }
        if (!selection.DirList.contains(folder)) {
            selection.DirList.append(folder);
        }
    }
    selection.ShotCount = qint32(entries.size());
    selection.OutputPath = out;
    const QString handOff = path("temp.dat");
    core::writeMapList(handOff, {"harbor", "mill"});
    testsupport::FakeWindow view;
    ScriptedDialogs dialogs;
    dialogs.queueQuestionAnswer(true);  // number on
    testsupport::RecordingDesktop desktop;
    const core::GatheringReport report =
        core::gather(core::requestOf(selection, handOff), view, dialogs, desktop);
    boxes_ = dialogs.messages();
    return report;
}

core::UndoReport TestUndo::undo(const QString& out) {
    testsupport::FakeWindow view;
    ScriptedDialogs dialogs;
    const core::UndoReport report = core::undoGathering(core::UndoRequest{out}, view, dialogs);
    boxes_ = dialogs.boxes();
    return report;
}

// Finds the journal by the folder written inside it, not by its file name, comparing with what
// core::gatheredFolder makes of out. It returns an empty string when none matches. A journal that
// was spoiled may not be found this way any more, so a test must ask for the path before it
// changes the file.
QString TestUndo::journalOf(const QString& out) const {
    const QStringList journals =
        QDir(core::journalFolder()).entryList({"gathering-*.json"}, QDir::Files | QDir::System);
    for (const QString& name : journals) {
        const QString file = QDir(core::journalFolder()).filePath(name);
        if (objectOf(testsupport::readFile(file)).value("folder").toString() ==
            core::gatheredFolder(out)) {
            return file;
        }
    }
    return QString();
}

// What the journal holds: the folder, whether the gathering made it, and each
// copy as it is in the folder; the file open to this user alone, in a folder
// of its own, never in the output folder; the report says how to take the
// gathering back.
void TestUndo::aGatheringKeepsItsJournal_data() {
    QTest::addColumn<bool>("folderExists");
    QTest::newRow("into a new folder") << false;
    QTest::newRow("into the user's folder") << true;
}

void TestUndo::aGatheringKeepsItsJournal() {
    QFETCH(bool, folderExists);
    const QString out = path("out");
    if (folderExists) {
        testsupport::writeFile(out + "/notes.txt", "mine");
    }

    const core::GatheringReport report =
        gather({"A/harbor0003.jpg", "A/mill0001.bmp", "B/harbor0003.jpg"}, out);

    QCOMPARE(report.outcome, core::GatheringReport::Outcome::Completed);
    QVERIFY(report.undoable);
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(box().details, core::undoHint(platform::shownPath(out + u'/')));
    const std::optional<core::Journal> journal = core::readJournal(out);
    QVERIFY(journal);
    QCOMPARE(journal->folder, platform::canonicalPath(out));
    QCOMPARE(journal->madeFolder, !folderExists);
    QStringList names;
    for (const core::JournalCopy& copy : journal->copies) {
        names.append(copy.name);
        const QString file = out + u'/' + copy.name;
        QCOMPARE(copy.hash, platform::hashFile(file));
        QCOMPARE(copy.id.size, QFileInfo(file).size());
#ifdef Q_OS_UNIX
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        QCOMPARE(copy.id.inode, quint64(info.st_ino));
#else
        // The file index, which no C library call tells here.
        const std::optional<platform::FileStamp> now = platform::stampOf(QFile::encodeName(file));
        QVERIFY(now);
        QCOMPARE(copy.id.inode, now->inode);
        QCOMPARE(copy.id.device, now->device);
#endif
    }
    // In the order they were planned: folder after folder.
    QCOMPARE(names, (QStringList{"harbor0000.jpg", "mill0000.bmp", "harbor0001.jpg"}));
    QStringList files{"harbor0000.jpg", "harbor0001.jpg", "mill0000.bmp"};
    if (folderExists) {
        files.append("notes.txt");
    }
    QCOMPARE(testsupport::filesIn(out), files);
    if constexpr (testsupport::kPosix) {  // Windows has no mode bits
        QCOMPARE(modeOf(journalOf(out)), 0600);
        QCOMPARE(modeOf(core::journalFolder()), 0700);
    }
#ifdef Q_OS_WIN
    // The user's local data folder, here the test home's.
    QCOMPARE(QFileInfo(journalOf(out)).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Sorvind");
#else
    QCOMPARE(QFileInfo(journalOf(out)).absolutePath(), path("state/sorvind"));
#endif
}

// A copy changed, moved or replaced since the gathering is named and left;
// every other copy goes, and nothing else in the folder or the sources
// changes. So too where the journal tells the copies by their stamps, as it
// does a clone's: there a change of the entry alone (its mode) counts too.
void TestUndo::onlyCopiesStillAsMadeAreRemoved_data() {
    QTest::addColumn<QString>("change");     // what is done to harbor0001.jpg
    QTest::addColumn<QStringList>("after");  // the folder's files then, the user's own aside
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("afterCheck");  // changed between the check and the removal
    QTest::addColumn<bool>("byStamp");     // the journal keeps the copies' stamps, no digests

    const QString all =
        "The last gathering into %1 was taken back: the 3 copies it had made "
        "were removed.";
    const QString some = QStringLiteral(
                             "The last gathering into %1 was taken back: 2 of the 3 copies it "
                             "had made were removed. These are no longer the copies it made and "
                             "were left as they are:\r\n%1") +
                         platform::separator() + "harbor0001.jpg: ";
    QTest::newRow("none") << "none" << QStringList{} << all << false << false;
    QTest::newRow("bytes added") << "append" << QStringList{"harbor0001.jpg"}
                                 << some + "changed or replaced since the gathering made it"
                                 << false << false;
    QTest::newRow("other bytes of the same size and time")
        << "same size and time" << QStringList{"harbor0001.jpg"}
        << some + "changed or replaced since the gathering made it" << false << false;
    QTest::newRow("renamed") << "rename" << QStringList{"mine.jpg"}
                             << some + "no longer there (moved, renamed or deleted since)" << false
                             << false;
    QTest::newRow("deleted") << "delete" << QStringList{}
                             << some + "no longer there (moved, renamed or deleted since)" << false
                             << false;
    QTest::newRow("replaced by the user's own file")
        << "replace" << QStringList{"harbor0001.jpg"}
        << some + "another file stands under its name now" << false << false;
    QTest::newRow("replaced by a file of the same bytes")
        << "same bytes" << QStringList{"harbor0001.jpg"}
        << some + "another file stands under its name now" << false << false;
    QTest::newRow("a link to its source in its place")
        << "link" << QStringList{"harbor0001.jpg"}
        << some + "something else stands under its name now (a link, a folder or a device)" << false
        << false;
    QTest::newRow("a folder in its place")
        << "folder" << QStringList{}
        << some + "something else stands under its name now (a link, a folder or a device)" << false
        << false;
    // Its bytes are read again at the removal: checked, then edited in place.
    QTest::newRow("other bytes of the same size and time, after the check")
        << "same size and time" << QStringList{"harbor0001.jpg"}
        << some + "changed or replaced since the gathering made it" << true << false;
    const QString changed = some + "changed or replaced since the gathering made it";
    QTest::newRow("its mode changed") << "mode" << QStringList{} << all << false << false;
    QTest::newRow("by its stamp: none") << "none" << QStringList{} << all << false << true;
    QTest::newRow("by its stamp: bytes added")
        << "append" << QStringList{"harbor0001.jpg"} << changed << false << true;
    QTest::newRow("by its stamp: other bytes of the same size and time")
        << "same size and time" << QStringList{"harbor0001.jpg"} << changed << false << true;
    QTest::newRow("by its stamp: its mode changed")
        << "mode" << QStringList{"harbor0001.jpg"} << changed << false << true;
    QTest::newRow("by its stamp: replaced by a file of the same bytes")
        << "same bytes" << QStringList{"harbor0001.jpg"}
        << some + "another file stands under its name now" << false << true;
    QTest::newRow("by its stamp: other bytes of the same size and time, after the check")
        << "same size and time" << QStringList{"harbor0001.jpg"} << changed << true << true;
}

void TestUndo::onlyCopiesStillAsMadeAreRemoved() {
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    QFETCH(QString, told);
    QFETCH(bool, afterCheck);
    QFETCH(bool, byStamp);
    if (byStamp && !testsupport::kPosix) {
        QSKIP("Windows lets a program set a file's change time: copies keep their digests");
    }
    const QString out = path("out");
    testsupport::writeFile(out + "/notes.txt", "mine");
    {
        // No digest taken beside a copy, as for a clone: the journal keeps
        // each copy's stamp.
        std::optional<platform::fault::Armed> noDigests;
        if (byStamp) {
            noDigests.emplace(platform::fault::Point::ReadToCompare, 0, EIO);
        }
        QCOMPARE(gather({"A/harbor0003.jpg", "A/harbor0007.jpg", "B/harbor0003.jpg"}, out).outcome,
                 core::GatheringReport::Outcome::Completed);
    }
    const std::optional<core::Journal> journal = core::readJournal(out);
    QVERIFY(journal);
    for (const core::JournalCopy& made : journal->copies) {
        QCOMPARE(bool(made.hash), !byStamp);
        QCOMPARE(made.id.changedNs != 0, byStamp);
    }
    const TreeSnapshot sources(path("A"));
    const QString copy = out + "/harbor0001.jpg";
    const QByteArray name = QFile::encodeName(copy);
    testsupport::FakeWindow view;
    ScriptedDialogs dialogs;
    std::optional<core::PreparedUndo> checked;
    if (afterCheck) {
        auto prepared = core::prepareUndo(core::UndoRequest{out}, view, dialogs);
        QVERIFY(std::holds_alternative<core::PreparedUndo>(prepared));
        checked = std::get<core::PreparedUndo>(std::move(prepared));
        QCOMPARE(checked->removable.size(), 3);
    }
    if (change == "append") {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        file.write("more");
    } else if (change == "same size and time") {
#ifdef Q_OS_UNIX
        struct stat before {};
        QCOMPARE(::stat(name.constData(), &before), 0);
#else
        const QDateTime before = QFileInfo(copy).lastModified();
#endif
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes[0] = char(bytes[0] ^ 1);
        file.seek(0);
        file.write(bytes);
#ifdef Q_OS_UNIX
        file.close();
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
#else
        QVERIFY(file.setFileTime(before, QFileDevice::FileModificationTime));
        file.close();
#endif
    } else if (change == "rename") {
        QVERIFY(QFile::rename(copy, out + "/mine.jpg"));
    } else if (change == "delete") {
        QVERIFY(QFile::remove(copy));
    } else if (change == "replace" || change == "same bytes") {
        // Saved as an editor saves: written beside it, then renamed over it
        // (the system's rename that replaces: rename here, MoveFileEx on
        // Windows).
        QSaveFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(change == "replace" ? QByteArray("my own shot") : testsupport::readFile(copy));
        QVERIFY(file.commit());
    } else if (change == "link") {
        if (!testsupport::kPosix) {
            QSKIP("QFile::link makes a shortcut on Windows, which is no link to follow");
        }
        QVERIFY(QFile::remove(copy));
        QVERIFY(QFile::link(path("A/harbor0007.jpg"), copy));
    } else if (change == "folder") {
        QVERIFY(QFile::remove(copy));
        QVERIFY(QDir().mkdir(copy));
        after = QStringList{};  // filesIn lists no folder
    } else if (change == "mode") {
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    }
    const TreeSnapshot before(out);

    core::UndoReport report;
    if (checked) {
        report = core::executeUndo(*checked, view, dialogs);
        boxes_ = dialogs.boxes();
    } else {
        report = undo(out);
    }

    QCOMPARE(report.outcome, Outcome::Completed);
    QCOMPARE(testsupport::filesIn(out), after + QStringList{"notes.txt"});
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(box().text, told.arg(platform::shownPath(out)));
    QCOMPARE(box().what, platform::BoxKind::Report);
    // Nothing but the copies removed changed.
    const bool allRemoved = change == "none" || (change == "mode" && !byStamp);
    QCOMPARE(before.changes(), allRemoved ? "removed harbor0000.jpg\nremoved harbor0001.jpg\n"
                                            "removed harbor0002.jpg"
                                          : "removed harbor0000.jpg\nremoved harbor0002.jpg");
    QCOMPARE(sources.changes(), QString());
    QVERIFY(!core::readJournal(out));
    QCOMPARE(QDir(out).entryList({".sorvind-*"}, QDir::Hidden | QDir::Files), QStringList{});
}

// On a filesystem where a copy shares its source's blocks (btrfs), no clone's
// bytes are read for the journal: it keeps each clone's whole stamp, and undo
// still removes only the clones as made. Also where times move with the
// clock's tick, so that a clone's write time is set back before its link.
void TestUndo::clonesAreToldByTheirStamps_data() {
    QTest::addColumn<bool>("tickTimes");
    QTest::newRow("times of the clock") << false;
    QTest::newRow("times of the tick") << true;
}

void TestUndo::clonesAreToldByTheirStamps() {
    // The shots' folder is the image itself, the output folder on it too.
    const testsupport::BtrfsImage disk(path("A"), path("clones.img"));
    if (disk.skipped()) {
        QSKIP(qPrintable(*disk.skipped()));
    }
    QVERIFY2(disk.mounted(), qPrintable(disk.whyNot()));
#ifdef Q_OS_LINUX
    QFETCH(bool, tickTimes);
    const QStringList shots{"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg"};
    for (const QString& shot : shots) {
        // Large enough that btrfs keeps its bytes in extents of their own.
        testsupport::writeFile(path(shot), QByteArray(256 << 10, shot.at(11).toLatin1()));
    }
    const QString out = path("A/out");
    std::optional<platform::fault::Armed> tick;
    if (tickTimes) {
        tick.emplace(platform::fault::Point::LinkInTheCloneTick, 0, EAGAIN);
    }
    QCOMPARE(gather(shots, out).outcome, core::GatheringReport::Outcome::Completed);
    tick.reset();
    const std::optional<core::Journal> journal = core::readJournal(out);
    QVERIFY(journal);
    QCOMPARE(journal->copies.size(), 3);
    for (const core::JournalCopy& copy : journal->copies) {
        QVERIFY2(!copy.hash, qPrintable(copy.name));
        QVERIFY(copy.id.changedNs != copy.id.modifiedNs);
    }
    // One clone written in place, its size and last write put back.
    const QByteArray name = QFile::encodeName(out + "/harbor0001.jpg");
    struct stat before {};
    QCOMPARE(::stat(name.constData(), &before), 0);
    QByteArray bytes = testsupport::readFile(out + "/harbor0001.jpg");
    bytes[0] = 'x';
    testsupport::writeFile(out + "/harbor0001.jpg", bytes);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);

    const core::UndoReport report = undo(out);

    QCOMPARE(report.outcome, Outcome::Completed);
    QCOMPARE(report.removed, 2);
    QCOMPARE(testsupport::filesIn(out), QStringList{"harbor0001.jpg"});
    QCOMPARE(testsupport::readFile(out + "/harbor0001.jpg"), bytes);
    for (const QString& shot : shots) {
        QCOMPARE(testsupport::readFile(path(shot)), QByteArray(256 << 10, shot.at(11).toLatin1()));
    }
#endif
}

// The folder goes when both hold: the gathering made it, and nothing is left in it. Each of the
// last two rows breaks one of these conditions alone.
void TestUndo::theFolderGoesOnlyWhenTheGatheringMadeIt_data() {
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("userFileAfter");  // the user puts a file of their own there
    QTest::addColumn<bool>("gone");
    QTest::newRow("made, emptied again") << false << false << true;
    QTest::newRow("made, a file of the user's since") << false << true << false;
    QTest::newRow("the user's, emptied again") << true << false << false;
}

void TestUndo::theFolderGoesOnlyWhenTheGatheringMadeIt() {
    QFETCH(bool, folderExists);
    QFETCH(bool, userFileAfter);
    QFETCH(bool, gone);
    const QString out = path("out");
    if (folderExists) {
        QVERIFY(QDir().mkdir(out));
    }
    QCOMPARE(gather({"A/harbor0003.jpg", "A/harbor0004.jpg"}, out).outcome,
             core::GatheringReport::Outcome::Completed);
    if (userFileAfter) {
        testsupport::writeFile(out + "/mine.txt", "mine");
    }

    const core::UndoReport report = undo(out);

    QCOMPARE(report.outcome, Outcome::Completed);
    QCOMPARE(report.folderRemoved, gone);
    QCOMPARE(QFileInfo(out).isDir(), !gone);
    QCOMPARE(box().text.contains("The folder, which the gathering had made, was removed too"),
             gone);
    if (!gone) {
        QCOMPARE(testsupport::filesIn(out),
                 userFileAfter ? QStringList{"mine.txt"} : QStringList{});
    }
}

// Three gatherings into one folder are undone one by one, newest first,
// each leaving the folder as the one before it left it.
void TestUndo::aNewerGatheringReplacesTheJournal() {
    const QString out = path("out");
    QVERIFY(QDir().mkdir(out));
    const TreeSnapshot none(out);
    QCOMPARE(gather({"A/harbor0003.jpg", "A/harbor0004.jpg"}, out).outcome,
             core::GatheringReport::Outcome::Completed);
    const TreeSnapshot first(out);
    QCOMPARE(gather({"B/harbor0001.jpg", "B/mill0001.jpg"}, out).outcome,
             core::GatheringReport::Outcome::Completed);
    const TreeSnapshot second(out);
    QCOMPARE(gather({"C/mill0007.jpg"}, out).outcome, core::GatheringReport::Outcome::Completed);
    QCOMPARE(testsupport::filesIn(out),
             (QStringList{"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg", "mill0000.jpg",
                          "mill0001.jpg"}));
    QCOMPARE(core::readHistory(out).size(), 3);

    QCOMPARE(undo(out).outcome, Outcome::Completed);
    QCOMPARE(second.changes(), QString());
    QCOMPARE(undo(out).outcome, Outcome::Completed);
    QCOMPARE(first.changes(), QString());
    QCOMPARE(undo(out).outcome, Outcome::Completed);
    QCOMPARE(none.changes(), QString());
    // Each stays in the history, undone: its request can be run again.
    const QList<core::Journal> history = core::readHistory(out);
    QCOMPARE(history.size(), 3);
    for (const core::Journal& journal : history) {
        QVERIFY(journal.undone);
        QCOMPARE(journal.copies.size(), 0);
    }

    QCOMPARE(undo(out).outcome, Outcome::Refused);
    QCOMPARE(box().text, QStringLiteral("There is no gathering into %1 to take back.")
                             .arg(QDir::toNativeSeparators(out)));
    QCOMPARE(box().what, platform::BoxKind::Error);
    QCOMPARE(none.changes(), QString());
}

// Without a folder (the window before Set output path), the newest journal
// tells the folder; the same folder by another path (through a link here, in
// another letter case on Windows, where QFile::link makes a shortcut and the
// filesystem folds case) is the same folder.
void TestUndo::theNewestGatheringIsFoundWithoutAFolder() {
    QVERIFY(!core::lastGatheredFolder());
    QVERIFY(QDir().mkdir(path("real")));
#ifdef Q_OS_WIN
    const QString other = path("REAL");
#else
    const QString other = path("link");
    QVERIFY(QFile::link(path("real"), other));
#endif
    QCOMPARE(gather({"A/harbor0001.jpg"}, path("one")).outcome,
             core::GatheringReport::Outcome::Completed);
    QTest::qWait(20);  // a newer modification time
    QCOMPARE(gather({"A/harbor0001.jpg"}, other).outcome,
             core::GatheringReport::Outcome::Completed);

    QCOMPARE(core::lastGatheredFolder(), platform::canonicalPath(path("real")));
    QCOMPARE(undo(path("real")).outcome, Outcome::Completed);
    QCOMPARE(testsupport::filesIn(path("real")), QStringList{});
    QCOMPARE(core::lastGatheredFolder(), platform::canonicalPath(path("one")));
}

// A journal the gathering did not write as it stands is refused with a
// message, and nothing is removed, not even a file it names exactly.
void TestUndo::journalsThatAreNotFollowed_data() {
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("told");
    QTest::newRow("not a journal") << "garbage"
                                   << "it is damaged";
    QTest::newRow("cut short") << "cut"
                               << "it is damaged";
    QTest::newRow("of another version") << "version"
                                        << "not a journal of this version";
    QTest::newRow("a copy named twice") << "twice"
                                        << "a copy named twice";
    QTest::newRow("a copy with both its digest and its change time") << "hash and changed"
                                                                     << "a copy without its name";
    QTest::newRow("a copy with a change time that is no number") << "changed not a number"
                                                                 << "a copy without its name";
    QTest::newRow("a copy without its digest") << "no hash"
                                               << "without its name, identity";
    QTest::newRow("a file up the tree") << "up"
                                        << "it names a file outside its output folder";
    QTest::newRow("a file in a subfolder")
        << "sub"
        << "it names a file outside its output folder: sub/harbor0000.jpg";
    QTest::newRow("the folder itself") << "dot"
                                       << "it names a file outside its output folder";
    QTest::newRow("another folder's") << "other folder"
                                      << "it is the journal of another folder";
    QTest::newRow("larger than a journal may be") << "huge"
                                                  << "it is larger than 64 MiB";
    QTest::newRow("a link") << "link"
                            << "it is a link";
    QTest::newRow("a pipe") << "fifo"
                            << "it is not a regular file";
    QTest::newRow("another user's") << "foreign"
                                    << "it belongs to another user";
    QTest::newRow("its folder open to others") << "open folder"
                                               << "it must be yours alone";
    QTest::newRow("its folder another user's") << "foreign folder"
                                               << "belongs to another user";
}

void TestUndo::journalsThatAreNotFollowed() {
    QFETCH(QString, spoil);
    QFETCH(QString, told);
    const QString out = path("out");
    QCOMPARE(gather({"A/harbor0001.jpg", "A/harbor0002.jpg"}, out).outcome,
             core::GatheringReport::Outcome::Completed);
    const QString journal = journalOf(out);
    const QByteArray bytes = testsupport::readFile(journal);
    QJsonObject object = objectOf(bytes);
    QJsonArray gatherings = object.value("gatherings").toArray();
    QJsonObject gathering = gatherings.at(0).toObject();
    QJsonArray copies = gathering.value("copies").toArray();
    const auto putCopies = [&] {
        gathering.insert("copies", copies);
        gatherings.replace(0, gathering);
        object.insert("gatherings", gatherings);
    };
    const auto withCopyName = [&](const QString& name) {
        QJsonObject copy = copies.at(0).toObject();
        copy.insert("name", name);
        copies.replace(0, copy);
        putCopies();
        return bytesOf(object);
    };
    if (spoil == "foreign" || spoil == "foreign folder" || spoil == "open folder" ||
        spoil == "fifo") {
        if (!testsupport::kPosix) {
            QSKIP("owners, mode bits and FIFOs are POSIX's");
        }
    }
    if (spoil == "link" && !testsupport::kPosix) {
        QSKIP("QFile::link makes a shortcut on Windows, which is no link to follow");
    }
    if ((spoil == "foreign" || spoil == "foreign folder") && !testsupport::runsAsRoot()) {
        QSKIP("giving a file to another user needs root");
    }
    if (spoil == "garbage") {
        testsupport::writeFile(journal, "\x89PNG\r\n\x1a\n not a journal");
    } else if (spoil == "cut") {
        testsupport::writeFile(journal, bytes.left(bytes.size() / 2));
    } else if (spoil == "version") {
        object.insert("version", 4);
        testsupport::writeFile(journal, bytesOf(object));
    } else if (spoil == "twice") {
        copies.replace(1, copies.at(0));
        putCopies();
        testsupport::writeFile(journal, bytesOf(object));
    } else if (spoil == "no hash" || spoil == "hash and changed" ||
               spoil == "changed not a number") {
        QJsonObject copy = copies.at(0).toObject();
        if (spoil == "hash and changed") {
            copy.insert("changed", "1700000000123456789");
        } else {
            copy.remove("hash");
        }
        if (spoil == "changed not a number") {
            copy.insert("changed", "17e9");
        }
        copies.replace(0, copy);
        putCopies();
        testsupport::writeFile(journal, bytesOf(object));
    } else if (spoil == "up") {
        // A file outside, named with its very identity and digest.
        testsupport::writeFile(path("secret.jpg"), "secret");
        const platform::FileLook look = platform::lookAt(path(""), {"secret.jpg"}).front();
        QJsonObject copy = copies.at(0).toObject();
        copy.insert("name", "../secret.jpg");
        copy.insert("device", QString::number(look.id.device));
        copy.insert("inode", QString::number(look.id.inode));
        copy.insert("size", QString::number(look.id.size));
        copy.insert("modified", QString::number(look.id.modifiedNs));
        copy.insert("hash", look.hash.toHex());
        copies.replace(0, copy);
        putCopies();
        testsupport::writeFile(journal, bytesOf(object));
    } else if (spoil == "sub") {
        testsupport::writeFile(journal, withCopyName("sub/harbor0000.jpg"));
    } else if (spoil == "dot") {
        testsupport::writeFile(journal, withCopyName("."));
    } else if (spoil == "other folder") {
        object.insert("folder", path("elsewhere"));
        testsupport::writeFile(journal, bytesOf(object));
    } else if (spoil == "huge") {
        QFile file(journal);
        QVERIFY(file.resize(core::kJournalLimit + 1));  // sparse: nothing is written
    } else if (spoil == "link") {
        testsupport::writeFile(path("kept.json"), bytes);
        QVERIFY(QFile::remove(journal));
        QVERIFY(QFile::link(path("kept.json"), journal));
    } else if (spoil == "fifo") {
        QVERIFY(QFile::remove(journal));
        testsupport::makeFifo(journal);
#ifdef Q_OS_UNIX
    } else if (spoil == "foreign") {
        QCOMPARE(::chown(QFile::encodeName(journal).constData(), 65534, 65534), 0);
    } else if (spoil == "open folder") {
        QCOMPARE(::chmod(QFile::encodeName(core::journalFolder()).constData(), 0755), 0);
    } else if (spoil == "foreign folder") {
        QCOMPARE(::chown(QFile::encodeName(core::journalFolder()).constData(), 65534, 65534), 0);
#endif
    }
    const TreeSnapshot before(tmp_->path() + "/out");
    const QByteArray spoilt = spoil == "fifo" ? QByteArray() : testsupport::readFile(journal);

    const core::UndoReport report = undo(out);

    QCOMPARE(report.outcome, Outcome::Refused);
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(box().what, platform::BoxKind::Error);
    QVERIFY2(box().text.startsWith(QStringLiteral("The last gathering into %1 is not taken back, "
                                                  "and nothing was removed.")
                                       .arg(platform::shownPath(out))),
             qPrintable(box().text));
    QVERIFY2(box().text.contains(told), qPrintable(box().text));
    // On a command line the reason follows what could not be done.
    QVERIFY2(box().cannot.startsWith("cannot take back the last gathering into " +
                                     platform::shownPath(out) + ": ") &&
                 box().cannot.contains(told),
             qPrintable(box().cannot));
    QCOMPARE(box().notes, QStringList{"Nothing was removed."});
    QCOMPARE(before.changes(), QString());
    if (spoil != "fifo") {
        QCOMPARE(testsupport::readFile(journal), spoilt);
    }
    if (spoil == "up") {
        QCOMPARE(testsupport::readFile(path("secret.jpg")), QByteArray("secret"));
    }
}

// The copies are complete and stay; the user is told that this gathering
// cannot be taken back, and an earlier journal of the folder is not offered
// in its place.
void TestUndo::aJournalThatCannotBeWritten_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("why");
    QTest::newRow("a file where the journals go") << "file"
                                                  << "is not a folder";
    QTest::newRow("a link where the journals go") << "link"
                                                  << "is a link, not a folder";
    QTest::newRow("the journals open to others") << "open"
                                                 << "it must be yours alone";
    QTest::newRow("a full disk") << "full"
                                 << "No space left on device";
    QTest::newRow("a read-only disk") << "read-only"
                                      << "is not writable";
}

void TestUndo::aJournalThatCannotBeWritten() {
    QFETCH(QString, fault);
    QFETCH(QString, why);
    if (!testsupport::kPosix && fault != "file") {
        QSKIP("QFile::link makes a shortcut on Windows, and mode bits and mounts are POSIX's");
    }
    const QString out = path("out");
    const QString state = path("state");
    std::unique_ptr<testsupport::Mount> disk;
    if (fault == "full" || fault == "read-only") {
        if (!testsupport::runsAsRoot()) {
            QSKIP("mounting needs root");
        }
        disk = std::make_unique<testsupport::Mount>(
            state, QStringList{"mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", state});
        QVERIFY2(disk->mounted(), qPrintable(disk->whyNot()));
    }
    // An earlier gathering into the folder, with its journal.
    QCOMPARE(gather({"A/harbor0001.jpg"}, out).outcome, core::GatheringReport::Outcome::Completed);
    QVERIFY(core::readJournal(out));
    const QString journals = core::journalFolder();
    if (fault == "file") {
        QVERIFY(QDir(journals).removeRecursively());
        testsupport::writeFile(journals, "in the way");
    } else if (fault == "link") {
        QVERIFY(QDir().rename(journals, path("elsewhere")));
        QVERIFY(QFile::link(path("elsewhere"), journals));
    } else if (fault == "open") {
        QCOMPARE(::chmod(QFile::encodeName(journals).constData(), 0755), 0);
    } else if (fault == "full") {
        QFile filler(state + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    } else if (fault == "read-only") {
        QVERIFY(run({"mount", "-o", "remount,ro", state}));
    }

    const core::GatheringReport report = gather({"B/harbor0001.jpg", "B/harbor0002.jpg"}, out);

    QCOMPARE(report.outcome, core::GatheringReport::Outcome::Completed);
    QCOMPARE(report.copiesMade, 2);
    QVERIFY(!report.undoable);
    QCOMPARE(testsupport::filesIn(out),
             (QStringList{"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"}));
    QCOMPARE(boxes_.size(), 2);
    QCOMPARE(box(0).title, QStringLiteral("Operation completed!"));
    QCOMPARE(box(0).details, QString());
    QCOMPARE(box(1).what, platform::BoxKind::Error);
    QCOMPARE(box(1).text, core::notUndoableText());
    QVERIFY2(box(1).details.contains(why), qPrintable(box(1).details));
    if (fault == "full") {
        // The earlier journal went, to make no gathering but the last look
        // like the last.
        QVERIFY(!core::readJournal(out));
    }
    if (fault == "open") {
        QCOMPARE(::chmod(QFile::encodeName(journals).constData(), 0700), 0);
    }
    if (fault == "read-only") {
        run({"mount", "-o", "remount,rw", state});
    }
}

// All or none: when one copy cannot be removed (an immutable file), none is,
// and the journal stays as it was for the next try.
void TestUndo::aCopyThatCannotBeMovedStopsTheUndo() {
    const QString out = path("out");
    QCOMPARE(gather({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg"}, out).outcome,
             core::GatheringReport::Outcome::Completed);
    const QString immutable = out + "/harbor0002.jpg";
    if (!run({"chattr", "+i", immutable})) {
        QSKIP("chattr +i is not available here (needs root and a filesystem with the flag)");
    }
    const TreeSnapshot before(out);
    const QByteArray journal = testsupport::readFile(journalOf(out));

    const core::UndoReport report = undo(out);
    run({"chattr", "-i", immutable});

    QCOMPARE(report.outcome, Outcome::Failed);
    QCOMPARE(report.removed, 0);
    QCOMPARE(before.changes(), QString());
    QCOMPARE(QDir(out).entryList(QDir::Hidden | QDir::Files),
             (QStringList{"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"}));
    QCOMPARE(testsupport::readFile(journalOf(out)), journal);
    QCOMPARE(box().text, QStringLiteral("The last gathering into %1 is not taken back, and "
                                        "nothing was removed: a copy could not be moved.")
                             .arg(out));
    QVERIFY2(box().details.contains(immutable) && box().details.contains("not permitted"),
             qPrintable(box().details));
    // On a command line: why first, then that nothing was removed.
    QVERIFY2(box().cannot.startsWith("cannot take back the last gathering into " + out + ": ") &&
                 box().cannot.contains("not permitted"),
             qPrintable(box().cannot));
    QCOMPARE(box().notes, QStringList{"Nothing was removed."});

    QCOMPARE(undo(out).outcome, Outcome::Completed);
    QVERIFY(!QFileInfo::exists(out));
}

// A removal that fails once every copy is aside (through the fault seam)
// puts that copy back: it stays, named, and the journal keeps it alone.
void TestUndo::aRemovalThatFailsIsKeptForTheNextTry() {
    const QString out = path("out");
    QCOMPARE(gather({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg"}, out).outcome,
             core::GatheringReport::Outcome::Completed);
    std::optional<platform::fault::Armed> failing(std::in_place, platform::fault::Point::RemoveCopy,
                                                  2, EIO);

    const core::UndoReport report = undo(out);
    failing.reset();

    QCOMPARE(report.outcome, Outcome::Failed);
    QCOMPARE(report.removed, 2);
    QCOMPARE(QDir(out).entryList(QDir::Hidden | QDir::Files), QStringList{"harbor0001.jpg"});
    const QString copy = platform::shownPath(out + "/harbor0001.jpg");
    QVERIFY2(box().text.contains(copy + ": Input/output error") &&
                 box().text.contains("Its journal keeps them"),
             qPrintable(box().text));
    QCOMPARE(box().cannot, "cannot remove every copy of the last gathering into " +
                               platform::shownPath(out) + ": " + copy + ": Input/output error");
    QCOMPARE(box().notes, (QStringList{"2 of its 3 copies were removed.",
                                       "Its journal keeps the copies that stay, so sorvind-cli "
                                       "--undo tries them once more."}));
    const std::optional<core::Journal> kept = core::readJournal(out);
    QVERIFY(kept);
    QCOMPARE(kept->copies.size(), 1);
    QCOMPARE(kept->copies.first().name, QStringLiteral("harbor0001.jpg"));

    QCOMPARE(undo(out).outcome, Outcome::Completed);
    QVERIFY(!QFileInfo::exists(out));
}

// An undo cut short once its copies are aside (a kill, a crash, power lost)
// has written down where each went first: the next undo finds them there
// and takes them back, instead of calling them gone.
void TestUndo::anUndoCutShortIsFinishedByTheNext_data() {
    QTest::addColumn<bool>("byStamp");  // the journal keeps the copies' stamps, no digests
    QTest::newRow("copies with their digests") << false;
    if (testsupport::kPosix) {
        QTest::newRow("copies told by their stamps") << true;
    }
}

void TestUndo::anUndoCutShortIsFinishedByTheNext() {
    QFETCH(bool, byStamp);
    const QString out = path("out");
    testsupport::writeFile(out + "/notes.txt", "mine");
    {
        std::optional<platform::fault::Armed> noDigests;
        if (byStamp) {
            noDigests.emplace(platform::fault::Point::ReadToCompare, 0, EIO);
        }
        QCOMPARE(gather({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg"}, out).outcome,
                 core::GatheringReport::Outcome::Completed);
    }

    // Where an undo stands once every copy is aside: the journal names each
    // copy's hidden name, and the copy stands there. A copy told by its stamp
    // has its digest written down too, before the move sets its last change.
    struct CutShort : testsupport::FakeWindow {
        QString folder;
        QStringList asides;
        void waitFor(const std::function<void()>& work) override {
            // Once the copies are aside, their bytes are read again.
            const std::optional<core::Journal> journal = core::readJournal(folder);
            QStringList found;
            for (const core::JournalCopy& copy :
                 journal ? journal->copies : QList<core::JournalCopy>()) {
                if (!copy.aside.isEmpty() && copy.hash &&
                    QFileInfo::exists(QDir(folder).filePath(copy.aside))) {
                    found.append(copy.aside);
                }
            }
            if (found.size() > asides.size()) {
                asides = found;
            }
            work();
        }
    } view;
    view.folder = out;
    ScriptedDialogs dialogs;
    QCOMPARE(core::undoGathering(core::UndoRequest{out}, view, dialogs).outcome,
             Outcome::Completed);
    QCOMPARE(view.asides.size(), 3);

    // The state such an undo leaves: a copy aside, its hidden name written down.
    QCOMPARE(gather({"A/harbor0001.jpg", "A/harbor0002.jpg"}, path("out2")).outcome,
             core::GatheringReport::Outcome::Completed);
    const QString out2 = path("out2");
    QFile journalFile(journalOf(out2));
    QVERIFY(journalFile.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(journalFile.readAll()).object();
    journalFile.close();
    // The newest gathering comes first in the folder's history.
    QJsonArray gatherings = root.value("gatherings").toArray();
    QJsonObject newest = gatherings.at(0).toObject();
    QJsonArray copies = newest.value("copies").toArray();
    QVERIFY(!copies.isEmpty());
    QJsonObject first = copies.at(0).toObject();
    const QString hidden = ".sorvind-undo-0123456789abcdef";
    first.insert("aside", hidden);
    copies.replace(0, first);
    newest.insert("copies", copies);
    gatherings.replace(0, newest);
    root.insert("gatherings", gatherings);
    QVERIFY(journalFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    journalFile.write(QJsonDocument(root).toJson());
    journalFile.close();
    QVERIFY(QFile::rename(out2 + "/" + first.value("name").toString(), out2 + "/" + hidden));

    const core::UndoReport report = undo(out2);

    QCOMPARE(report.outcome, Outcome::Completed);
    QCOMPARE(report.removed, copies.size());
    QVERIFY(!QFileInfo::exists(out2));  // the gathering made it, and it is empty again
}

// A signal while the copies are read removes nothing and tells nothing: the
// program is to end.
void TestUndo::interruptedWhileCheckingRemovesNothing() {
    const QString out = path("out");
    QCOMPARE(gather({"A/harbor0001.jpg", "A/harbor0002.jpg"}, out).outcome,
             core::GatheringReport::Outcome::Completed);
    const TreeSnapshot before(out);
    const QByteArray journal = testsupport::readFile(journalOf(out));
    // A logout while the copies are read.
    struct LoggedOut : testsupport::FakeWindow {
        void waitFor(const std::function<void()>& work) override {
            work();
            platform::requestInterruption(SIGTERM);
        }
    } view;
    ScriptedDialogs dialogs;

    const core::UndoReport report = core::undoGathering(core::UndoRequest{out}, view, dialogs);

    QCOMPARE(report.outcome, Outcome::Interrupted);
    QCOMPARE(report.signal, SIGTERM);
    QCOMPARE(dialogs.boxes().size(), 0);
    QCOMPARE(before.changes(), QString());
    QCOMPARE(testsupport::readFile(journalOf(out)), journal);
}

void TestUndo::journalRoundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("modified");
    QTest::newRow("a shot") << "harbor0000.jpg" << qint64(1700000000123456789);
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("ħarbor naïve0001.jpg") << qint64(0);
    QTest::newRow("a backslash, a file name here") << "back\\slash0002.bmp" << qint64(1);
    QTest::newRow("before 1970") << "old0003.jpg" << qint64(-86400000000000);
    QTest::newRow("a quote and control characters") << QString::fromUtf8(
                                                           "say \"cheese\"\x01\t\x7f"
                                                           "0004.jpg")
                                                    << qint64(2);
}

void TestUndo::journalRoundTrip() {
    QFETCH(QString, name);
    QFETCH(qint64, modified);
    if (!testsupport::kPosix && name.contains(u'\\')) {
        QSKIP("a backslash separates folders on Windows: no file name holds one");
    }
    core::Journal journal;
    journal.folder = "/games/shots/all";
    journal.folderId = {.device = ~quint64(0), .inode = 42};
    journal.madeFolder = true;
    journal.finished = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
    journal.copies.append({name,
                           {.device = ~quint64(0),
                            .inode = ~quint64(0) - 1,
                            .size = qint64(1) << 40,
                            .modifiedNs = modified},
                           platform::ContentHash{~quint64(0), 1}});

    journal.request = {{{"/games/shots/day1", {1, 2}}, {QString::fromUtf8("/games/ħ"), {3, 4}}},
                       {"harbor", "mill"},
                       "*.bmp;*.jpg"};
    core::Journal undone = journal;
    undone.finished = journal.finished.addSecs(-60);
    undone.undone = true;
    undone.copies.clear();
    // A history written before copies could be told by their stamps.
    const QByteArray digestsOnly = core::historyBytes({journal, undone});
    QVERIFY(digestsOnly.contains("\"version\":3,"));
    QCOMPARE(core::parseHistory(QByteArray(digestsOnly).replace("\"version\":3,", "\"version\":2,"),
                                "j.json"),
             (QList<core::Journal>{journal, undone}));
    // A copy told by its stamp, its last change kept in place of a digest.
    journal.copies.append(
        {"by-stamp" + name,
         {.device = 7, .inode = 8, .size = 9, .modifiedNs = modified, .changedNs = modified + 1},
         std::nullopt});
    const QList<core::Journal> history{journal, undone};

    QCOMPARE(core::parseHistory(core::historyBytes(history), "j.json"), history);
}

// A folder's history keeps its newest 20 gatherings; the history of a folder
// that is gone goes once it has not been written for 90 days, and one of a
// folder still there stays however old.
void TestUndo::theHistoryIsBounded() {
    const QString out = path("out");
    for (int i = 0; i < 22; ++i) {
        QCOMPARE(gather({QStringLiteral("A/harbor%1.jpg").arg(1000 + i)}, out).outcome,
                 core::GatheringReport::Outcome::Completed);
    }
    const QList<core::Journal> history = core::readHistory(out);
    QCOMPARE(history.size(), core::kHistoryLength);
    QCOMPARE(history.first().copies.first().name, QStringLiteral("harbor0021.jpg"));
    QCOMPARE(history.last().copies.first().name, QStringLiteral("harbor0002.jpg"));

    const QString gone = path("gone");
    const QString kept = path("kept");
    QCOMPARE(gather({"B/harbor0001.jpg"}, gone).outcome, core::GatheringReport::Outcome::Completed);
    QCOMPARE(gather({"C/harbor0001.jpg"}, kept).outcome, core::GatheringReport::Outcome::Completed);
    const QString goneJournal = journalOf(gone);
    const QString keptJournal = journalOf(kept);
    QVERIFY(QDir(gone).removeRecursively());
    const QDateTime old = QDateTime::currentDateTime().addDays(-(core::kGoneFolderDays + 1));
    testsupport::setModified(goneJournal, old);
    testsupport::setModified(keptJournal, old);

    QCOMPARE(gather({"A/harbor0099.jpg"}, out).outcome, core::GatheringReport::Outcome::Completed);
    QVERIFY(!QFileInfo::exists(goneJournal));
    QVERIFY(QFileInfo::exists(keptJournal));
}

// A folder made anew where another stood starts a history of its own: the
// gatherings into the one that was there name copies this one never held.
void TestUndo::aFolderMadeAnewStartsItsOwnHistory() {
    const QString out = path("out");
    QCOMPARE(gather({"A/harbor0003.jpg"}, out).outcome, core::GatheringReport::Outcome::Completed);
    QCOMPARE(gather({"B/harbor0004.jpg"}, out).outcome, core::GatheringReport::Outcome::Completed);
    QCOMPARE(core::readHistory(out).size(), 2);
    // Moved away rather than removed: a removed folder's inode may go to the
    // next folder made at once, which is then the same folder by every sign
    // the system gives.
    QVERIFY(QDir().rename(out, path("moved")));

    QCOMPARE(gather({"C/mill0001.jpg"}, out).outcome, core::GatheringReport::Outcome::Completed);
    const QList<core::Journal> history = core::readHistory(out);
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().copies.first().name, QStringLiteral("mill0000.jpg"));

    // The new folder may have been given the inode number of the one removed:
    // a gathering that made its folder starts its history all the same.
    QVERIFY(QDir(out).removeRecursively());
    QVERIFY(QDir().mkpath(out));
    core::Journal journal = history.first();
    const platform::FileStamp folder = platform::stampOf(QFile::encodeName(out)).value();
    journal.folderId = {.device = folder.device, .inode = folder.inode};
    journal.madeFolder = false;
    journal.finished = journal.finished.addSecs(1);
    core::writeJournal(journal);
    QCOMPARE(core::readHistory(out).first(), journal);
    journal.madeFolder = true;
    journal.finished = journal.finished.addSecs(1);
    core::writeJournal(journal);
    QCOMPARE(core::readHistory(out), QList<core::Journal>{journal});
}

// A history of many copies is written in many blocks, and reads back whole.
void TestUndo::aLargeJournalReadsBackWhole() {
    core::Journal journal;
    journal.folder = "/games/shots/all";
    journal.folderId = {.device = 7, .inode = 42};
    journal.finished = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
    for (int i = 0; i < 20000; ++i) {
        journal.copies.append({QStringLiteral("harbor%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
                               {.device = 7,
                                .inode = quint64(1000 + i),
                                .size = 30000 + i,
                                .modifiedNs = qint64(i) * 1000},
                               platform::ContentHash{quint64(i), ~quint64(i)}});
    }
    journal.request = {{{"/games/shots/day1", {1, 2}}}, {"harbor"}, "*.bmp;*.jpg"};
    core::Journal older = journal;
    older.finished = journal.finished.addDays(-1);
    const QList<core::Journal> history{journal, older};
    const QByteArray bytes = core::historyBytes(history);
    QVERIFY(bytes.size() > 4 * (256 << 10));
    QCOMPARE(core::parseHistory(bytes, "j.json"), history);
}

SORVIND_TEST_GUILESS_MAIN(TestUndo)
#include "test_undo.moc"
