#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>

#include "core/HandOffFile.h"
#include "core/HeadlessWindow.h"
#include "core/RenameRun.h"
#include "core/Selection.h"
#include "platform/FaultSeam.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"

using core::RenameRun;
using platform::MessageStyle;
using Outcome = RenameRun::Outcome;

namespace {

const QString kRunError = QStringLiteral(
    "An error has occurred while renaming files.\r\n"
    "Please check that you have selected the correct maps and directories,\r\n"
    "that the output directory is not the same as an input directory, and that the \r\n"
    "files are not being used by any other programs.");

}  // namespace

class TestRename : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runs_data();
    void runs();
    void workedExampleEndState();
    void captionShowsEachStep();
    void shortNameFailsBeforeAnyCopy();
    void outputFolderIsASourceFolder_data();
    void outputFolderIsASourceFolder();
    void thousandsOfAMapInTwoFolders();
    void countsStartAfreshAfterAFailedRun();
    void secondRunReadsTheListAgain();
    void fileBrowserFailureAfterTheReport();
    void earlyEnds_data();
    void earlyEnds();

private:
    // A source folder under the temporary folder; each file holds its own
    // "folder/name" as bytes and an old modification time, and is recorded so
    // that cleanup() can show it was never written.
    QString source(const QString& name, const QStringList& files);
    // Makes the folders of "folder/file" entries, in their order, and selects them.
    void selectFiles(const QStringList& entries, qint32 shotCount);
    QString path(const QString& name) const { return tmp_->filePath(name); }
    Outcome runOnce() { return run_.run(sel_, view_, dialogs_, desktop_, handOff_); }
    static QStringList filesIn(const QString& folder);
    static QByteArray bytesOf(const QString& file);

    struct Source {
        QByteArray bytes;
        QDateTime modified;
    };

    std::unique_ptr<QTemporaryDir> tmp_;
    QHash<QString, Source> sources_;
    QString handOff_;
    core::HeadlessWindow view_;
    platform::ScriptedDialogs dialogs_;
    platform::RecordingDesktop desktop_;
    core::Selection sel_;
    RenameRun run_;
};

void TestRename::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    sources_.clear();
    handOff_ = path(core::kHandOffFileName);
    view_ = core::HeadlessWindow();
    dialogs_ = platform::ScriptedDialogs();
    desktop_ = platform::RecordingDesktop();
    sel_ = core::Selection();
    run_ = RenameRun();
}

void TestRename::cleanup() {
    for (auto it = sources_.cbegin(); it != sources_.cend(); ++it) {
        QVERIFY2(QFileInfo::exists(it.key()), qPrintable(it.key()));
        QCOMPARE(bytesOf(it.key()), it->bytes);
        QCOMPARE(QFileInfo(it.key()).lastModified(), it->modified);
    }
}

QString TestRename::source(const QString& name, const QStringList& files) {
    const QString folder = path(name);
    QDir().mkpath(folder);
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const QString& file : files) {
        QFile f(folder + u'/' + file);
        if (!f.open(QIODevice::WriteOnly) || f.write((name + u'/' + file).toUtf8()) < 0 ||
            !f.flush() || !f.setFileTime(old, QFileDevice::FileModificationTime)) {
            qFatal("cannot make %s", qPrintable(f.fileName()));
        }
        f.close();
        if (QFileInfo(f).lastModified() != old) {
            qFatal("cannot date %s", qPrintable(f.fileName()));
        }
        sources_.insert(f.fileName(), {bytesOf(f.fileName()), QFileInfo(f).lastModified()});
    }
    return folder;
}

void TestRename::selectFiles(const QStringList& entries, qint32 shotCount) {
    QStringList folders;
    QHash<QString, QStringList> files;
    for (const QString& entry : entries) {
        const QString folder = entry.section(u'/', 0, 0);
        if (!folders.contains(folder)) {
            folders.append(folder);
        }
        files[folder].append(entry.section(u'/', 1));
    }
    for (const QString& folder : folders) {
        sel_.DirList.append(source(folder, files.value(folder)));
    }
    sel_.ShotCount = shotCount;
}

QStringList TestRename::filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray TestRename::bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void TestRename::runs_data() {
    QTest::addColumn<QStringList>("files");  // "folder/name", folders selected in this order
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<int>("shotCount");
    QTest::addColumn<QStringList>("expected");  // "output name=folder/name it is a copy of"
    QTest::addColumn<QString>("report");        // %1: the output path
    QTest::addColumn<QList<qint32>>("counters");

    QTest::newRow("worked example")
        << QStringList{"A/harbor0003.jpg", "A/harbor0007.jpg", "B/harbor0003.jpg", "B/mill0001.jpg"}
        << QStringList{"harbor"} << 4
        << QStringList{"harbor0000.jpg=A/harbor0003.jpg", "harbor0001.jpg=A/harbor0007.jpg",
                       "harbor0002.jpg=B/harbor0003.jpg"}
        << "3/4 files renamed successfully and copied to: %1" << QList<qint32>{3};
    QTest::newRow("same name in two folders, all counted")
        << QStringList{"A/mill0000.bmp", "B/mill0000.bmp"} << QStringList{"mill"} << 2
        << QStringList{"mill0000.bmp=A/mill0000.bmp", "mill0001.bmp=B/mill0000.bmp"}
        << "2 files renamed successfully and copied to: %1" << QList<qint32>{2};
    QTest::newRow("map name with x")
        << QStringList{"A/box0005.jpg", "A/box0009.jpg", "A/boxer0001.jpg"} << QStringList{"box"}
        << 3 << QStringList{"box0000.jpg=A/box0005.jpg", "box0001.jpg=A/box0009.jpg"}
        << "2/3 files renamed successfully and copied to: %1" << QList<qint32>{2};
    QTest::newRow("each map numbered on its own; extension kept")
        << QStringList{"A/harbor0001.jpg", "A/mill0001.bmp", "B/harbor0001.bmp", "B/mill0001.jpg"}
        << QStringList{"mill", "harbor"} << 4
        << QStringList{"harbor0000.jpg=A/harbor0001.jpg", "harbor0001.bmp=B/harbor0001.bmp",
                       "mill0000.bmp=A/mill0001.bmp", "mill0001.jpg=B/mill0001.jpg"}
        << "4 files renamed successfully and copied to: %1" << QList<qint32>{2, 2};
    QTest::newRow("duplicate list entry: copied once, first entry counts")
        << QStringList{"A/harbor0001.jpg", "A/harbor0002.jpg"}
        << QStringList{"harbor", "mill", "harbor"} << 2
        << QStringList{"harbor0000.jpg=A/harbor0001.jpg", "harbor0001.jpg=A/harbor0002.jpg"}
        << "2 files renamed successfully and copied to: %1" << QList<qint32>{2, 0, 0};
    QTest::newRow("letter case tells maps apart")
        << QStringList{"A/HARBOR0001.JPG", "A/harbor0002.jpg"} << QStringList{"harbor"} << 2
        << QStringList{"harbor0000.jpg=A/harbor0002.jpg"}
        << "1/2 files renamed successfully and copied to: %1" << QList<qint32>{1};
    QTest::newRow("no file matches")
        << QStringList{"A/mill0001.jpg", "A/quarry0001.jpg"} << QStringList{"harbor"} << 5
        << QStringList{} << "0/5 files renamed successfully and copied to: %1" << QList<qint32>{0};
    QTest::newRow("more files than counted")
        << QStringList{"A/harbor0001.jpg", "A/harbor0002.jpg"} << QStringList{"harbor"} << 1
        << QStringList{"harbor0000.jpg=A/harbor0001.jpg", "harbor0001.jpg=A/harbor0002.jpg"}
        << "2 files renamed successfully and copied to: %1" << QList<qint32>{2};
}

void TestRename::runs() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, maps);
    QFETCH(int, shotCount);
    QFETCH(QStringList, expected);
    QFETCH(QString, report);
    QFETCH(QList<qint32>, counters);

    selectFiles(files, shotCount);
    core::writeMapList(handOff_, maps);
    // An x in the output folder's own name is never touched.
    const QString out = path("outxx");
    sel_.OutputPath = out;

    QCOMPARE(runOnce(), Outcome::Completed);

    QStringList names;
    for (const QString& pair : expected) {
        const QString name = pair.section(u'=', 0, 0);
        names.append(name);
        QCOMPARE(bytesOf(out + u'/' + name), bytesOf(path(pair.section(u'=', 1))));
    }
    QCOMPARE(filesIn(out), names);
    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    QCOMPARE(box.text, report.arg(out + u'/'));
    QCOMPARE(box.title, QStringLiteral("Operation completed!"));
    QCOMPARE(box.style, MessageStyle::Information);
    QCOMPARE(run_.MapCounters, counters);
}

void TestRename::workedExampleEndState() {
    selectFiles({"A/harbor0003.jpg", "A/harbor0007.jpg", "B/harbor0003.jpg", "B/mill0001.jpg"}, 4);
    core::writeMapList(handOff_, {"harbor"});
    const QString out = path("out");
    sel_.OutputPath = out;
    QList<float> values;
    view_.onProgress = [&](float v) { values.append(v); };
    // At the report the copies already carry their final names.
    QStringList atReport;
    dialogs_.onShow = [&](const platform::ScriptedDialogs::Box&) { atReport = filesIn(out); };

    QCOMPARE(runOnce(), Outcome::Completed);

    QCOMPARE(atReport, (QStringList{"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"}));
    QCOMPARE(sel_.OutputPath, out + u'/');
    QCOMPARE(desktop_.openedFolders, QStringList{out + u'/'});
    QCOMPARE(view_.progressMax, 4.0f);
    QCOMPARE(values, (QList<float>{0, 1, 2, 3, 4, 0}));  // from 0, counted, full, back to 0
    QCOMPARE(view_.caption, QStringLiteral("Sorvind"));
    QCOMPARE(view_.browserPath(), out);
    QCOMPARE(view_.files.entries(), atReport);
    QCOMPARE(run_.MapNames, QStringList{"harbor"});
    QCOMPARE(run_.MapCounters, QList<qint32>{3});
}

void TestRename::captionShowsEachStep() {
    QStringList files;
    for (int i = 0; i < 8; ++i) {
        files.append(QStringLiteral("A/harbor%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    }
    selectFiles(files, 8);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");

    QCOMPARE(runOnce(), Outcome::Completed);

    QStringList expected;
    for (const char* percent : {" 12", " 25", " 38", " 50", " 62", " 75", " 88", " 100"}) {
        expected.append(QStringLiteral("Sorvind - Working: ") + QLatin1String(percent) + u'%');
    }
    expected.append(QStringLiteral("Sorvind"));
    QCOMPARE(view_.captions, expected);
}

void TestRename::shortNameFailsBeforeAnyCopy() {
    selectFiles({"A/harbor0001.jpg", "B/harbor0002.jpg", "B/a.jpg"}, 3);
    core::writeMapList(handOff_, {"harbor"});
    const QString out = path("out");
    sel_.OutputPath = out;

    QCOMPARE(runOnce(), Outcome::Failed);

    // The run made the output folder, and leaves none behind.
    QVERIFY(!QFileInfo::exists(out));
    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    QCOMPARE(box.text, kRunError);
    QCOMPARE(box.title, QStringLiteral("Error!"));
    QCOMPARE(box.style, MessageStyle::Exclamation);
    QVERIFY2(box.details.contains("a.jpg") && box.details.contains(path("B")),
             qPrintable(box.details));
    QVERIFY2(box.details.contains("Nothing had been copied"), qPrintable(box.details));
    QCOMPARE(view_.captions, QStringList{});
    QCOMPARE(view_.value, 0.0f);
    QCOMPARE(view_.browserPath(), path("B"));
}

// An output folder that is also a selected folder is refused before anything
// is listed or copied: the run would write copies into a source folder and
// give its files with an x in their number field new names.
void TestRename::outputFolderIsASourceFolder_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("the folder itself") << false;
    QTest::newRow("a link to it") << true;
}

void TestRename::outputFolderIsASourceFolder() {
    QFETCH(bool, throughLink);
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "B/mill0001.jpg", "B/boxxxx7.jpg"}, 4);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("B");
    if (throughLink) {
        QVERIFY(QFile::link(path("B"), path("linkToB")));
        sel_.OutputPath = path("linkToB");
    }

    QCOMPARE(runOnce(), Outcome::Failed);

    QCOMPARE(filesIn(path("B")), (QStringList{"boxxxx7.jpg", "mill0001.jpg"}));
    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    QCOMPARE(box.text, kRunError);
    QCOMPARE(box.style, MessageStyle::Exclamation);
    QVERIFY2(box.details.contains(sel_.OutputPath), qPrintable(box.details));
    QCOMPARE(view_.value, 0.0f);
    QCOMPARE(view_.captions, QStringList{});
    QCOMPARE(desktop_.openedFolders, QStringList{});
}

// From its 1000th copy on a map's temporary names need no fill and read like
// the game's own names; a later folder's shot of such a name must not clash.
void TestRename::thousandsOfAMapInTwoFolders() {
    QStringList entries;
    for (int n = 0; n <= 1000; ++n) {
        entries.append(QStringLiteral("A/harbor%1.jpg").arg(n, 4, 10, QLatin1Char('0')));
    }
    entries.append(QStringLiteral("B/harbor1000.jpg"));
    selectFiles(entries, static_cast<qint32>(entries.size()));
    core::writeMapList(handOff_, {"harbor"});
    const QString out = path("out");
    sel_.OutputPath = out;

    QCOMPARE(runOnce(), Outcome::Completed);

    const QStringList made = filesIn(out);
    QCOMPARE(made.size(), 1002);
    QCOMPARE(made.first(), QStringLiteral("harbor0000.jpg"));
    QCOMPARE(made.last(), QStringLiteral("harbor1001.jpg"));
    QCOMPARE(bytesOf(out + "/harbor1000.jpg"), bytesOf(path("A/harbor1000.jpg")));
    QCOMPARE(bytesOf(out + "/harbor1001.jpg"), bytesOf(path("B/harbor1000.jpg")));
    QCOMPARE(run_.MapCounters, QList<qint32>{1002});
}

void TestRename::countsStartAfreshAfterAFailedRun() {
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg", "B/harbor0004.jpg"},
                4);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");
    platform::fault::inject(platform::fault::Point::WriteCopy, 4, ENOSPC);
    QCOMPARE(runOnce(), Outcome::Failed);
    platform::fault::clear();
    QCOMPARE(run_.copiesMade, 0);

    view_.captions.clear();
    sel_.DirList = {path("A")};
    sel_.ShotCount = 10;
    sel_.OutputPath = path("next");
    QCOMPARE(runOnce(), Outcome::Completed);

    QCOMPARE(view_.captions.first(), QStringLiteral("Sorvind - Working:  10%"));
    QCOMPARE(dialogs_.boxes().last().text,
             "3/10 files renamed successfully and copied to: " + path("next/"));
}

void TestRename::secondRunReadsTheListAgain() {
    selectFiles({"A/harbor0001.jpg", "A/mill0001.jpg"}, 2);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("one");
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(filesIn(path("one")), QStringList{"harbor0000.jpg"});

    core::writeMapList(handOff_, {"mill", "harbor"});
    sel_.OutputPath = path("two");
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(filesIn(path("two")), (QStringList{"harbor0000.jpg", "mill0000.jpg"}));
    QCOMPARE(run_.MapNames, (QStringList{"mill", "harbor"}));
    QCOMPARE(run_.MapCounters, (QList<qint32>{1, 1}));

    // The same folder again: used as it is, its path already ending in the
    // separator. The new copies' names are taken; the user says not to number
    // on, and nothing changes.
    QCOMPARE(sel_.OutputPath, path("two/"));
    dialogs_.clear();
    QCOMPARE(runOnce(), Outcome::NotStarted);
    QCOMPARE(sel_.OutputPath, path("two/"));
    QCOMPARE(filesIn(path("two")), (QStringList{"harbor0000.jpg", "mill0000.jpg"}));
    QCOMPARE(dialogs_.boxes().size(), 1);
    QCOMPARE(dialogs_.boxes().first().kind, platform::ScriptedDialogs::Box::Question);
}

void TestRename::fileBrowserFailureAfterTheReport() {
    selectFiles({"A/harbor0001.jpg"}, 1);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");
    desktop_.failOpen = true;

    // The copies are made: a browser that cannot be started is said as such,
    // and the run still completes.
    QCOMPARE(runOnce(), Outcome::Completed);

    const auto boxes = dialogs_.messages();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).title, QStringLiteral("Operation completed!"));
    QCOMPARE(boxes.at(0).text, "1 files renamed successfully and copied to: " + path("out/"));
    QVERIFY2(boxes.at(1).text.contains("could not be shown in the file browser"),
             qPrintable(boxes.at(1).text));
    QCOMPARE(boxes.at(1).style, MessageStyle::Exclamation);
    QCOMPARE(view_.value, 0.0f);
    QCOMPARE(view_.caption, QStringLiteral("Sorvind"));
    QCOMPARE(filesIn(path("out")), QStringList{"harbor0000.jpg"});
}

void TestRename::earlyEnds_data() {
    QTest::addColumn<QByteArray>("handOff");  // null: no file
    QTest::addColumn<int>("shotCount");
    QTest::addColumn<QString>("output");  // under the temporary folder; "" for none
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");  // the whole text, or a part of it after "~"

    const QByteArray list(" 1 \r\nharbor\r\n");
    QTest::newRow("no files") << list << 0 << "out" << Outcome::NoFiles << 64
                              << "No files selected!";
    QTest::newRow("no files and no output path")
        << list << 0 << "" << Outcome::NoFiles << 64 << "No files selected!";
    QTest::newRow("no output path")
        << list << 2 << "" << Outcome::EmptyOutputPath << 64 << "Invalid output path!";
    QTest::newRow("hand-off file missing, before the checks")
        << QByteArray() << 0 << "" << Outcome::NotStarted << 48 << "~does not exist";
    QTest::newRow("no map names") << QByteArray(" 0 \r\n") << 0 << "" << Outcome::NotStarted << 48
                                  << "~Use Set mapnames";
    QTest::newRow("first line not a number")
        << QByteArray("harbor\r\n") << 2 << "out" << Outcome::NotStarted << 48 << "~no count";
    QTest::newRow("fewer lines than announced") << QByteArray(" 2 \r\nharbor\r\n") << 2 << "out"
                                                << Outcome::NotStarted << 48 << "~holds only 1";
    QTest::newRow("output folder cannot be made")
        << list << 2 << "missing/out" << Outcome::NotStarted << 48 << "~missing/out";
    QTest::newRow("a file where the output folder should be")  // the hand-off file itself
        << list << 2 << "temp.dat" << Outcome::NotStarted << 48
        << "~a file of that name is in the way";
}

void TestRename::earlyEnds() {
    QFETCH(QByteArray, handOff);
    QFETCH(int, shotCount);
    QFETCH(QString, output);
    QFETCH(Outcome, outcome);
    QFETCH(int, style);
    QFETCH(QString, text);

    if (!handOff.isNull()) {
        QFile file(handOff_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(handOff);
    }
    selectFiles({"A/harbor0001.jpg", "B/harbor0002.jpg"}, shotCount);
    sel_.OutputPath = output.isEmpty() ? QString() : path(output);
    const core::Selection before = sel_;

    QCOMPARE(runOnce(), outcome);

    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Error!"));
    QCOMPARE(int(box.style), style);
    if (text.startsWith(u'~')) {
        QVERIFY2(box.text.contains(text.mid(1)), qPrintable(box.text));
    } else {
        QCOMPARE(box.text, text);
    }
    // Nothing else has changed.
    QCOMPARE(sel_.OutputPath, before.OutputPath);
    QCOMPARE(sel_.DirList, before.DirList);
    QCOMPARE(view_.progressMax, 100.0f);
    QCOMPARE(view_.captions, QStringList{});
    QCOMPARE(view_.browserPath(), QString());
    QVERIFY(output.isEmpty() || !QFileInfo(path(output)).isDir());
    QCOMPARE(desktop_.openedFolders, QStringList{});
}

QTEST_GUILESS_MAIN(TestRename)
#include "test_rename.moc"
