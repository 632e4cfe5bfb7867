#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <variant>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/GatheringPipeline.h"
#include "core/HandOffFile.h"
#include "core/HashCache.h"
#include "core/Selection.h"
#include "platform/FaultArming.h"
#include "platform/FileStamps.h"
#include "platform/Interrupt.h"
#include "platform/ShownText.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FatImage.h"
#include "tests/support/FaultFs.h"
#include "tests/support/Files.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/TreeSnapshot.h"

using platform::MessageStyle;
using testsupport::TreeSnapshot;
using Outcome = core::GatheringReport::Outcome;
using Reason = core::Refusal::Reason;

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
    void faultsLeaveTheOutputAsItWas_data();
    void faultsLeaveTheOutputAsItWas();
    void aFilesystemThatReadsShortIsCopiedWhole_data();
    void aFilesystemThatReadsShortIsCopiedWhole();
    void aCopyThatCannotBeTakenBackIsNamed();
    void interruptedRunTakesItsCopiesBack();
    void stoppedRunTakesItsCopiesBackAndSaysSo_data();
    void stoppedRunTakesItsCopiesBackAndSaysSo();
    void aStopWhileAReadDoesNotAnswer_data();
    void aStopWhileAReadDoesNotAnswer();
    void userFilesInTheOutputAreNeverTouched();
    void refusedBeforeTheFirstCopy_data();
    void refusedBeforeTheFirstCopy();
    void aVanishedSourceIsFoundBeforeCopying();
#ifdef Q_OS_UNIX  // pipes and /dev/zero
    void aSourceSwappedAfterThePlanIsNotRead_data();
    void aSourceSwappedAfterThePlanIsNotRead();
#endif
    void numberOnAfterACollection_data();
    void numberOnAfterACollection();
    void numberOnNearTheHighestNumber_data();
    void numberOnNearTheHighestNumber();
    void caseClashOnAFatStick();
    void namesAreCarriedByTheirBytes();
    void aSecondGatheringRereadsNothingUnchanged();
    void aGrowingCollectionCountsWhatIsNew();
    void copiesCheckedOnTheDevice_data();
    void copiesCheckedOnTheDevice();
    void comparingWithTheCollectionWhenItCannot_data();
    void comparingWithTheCollectionWhenItCannot();
    void interruptedWhileComparing();
    void aShotIsLeftOutOnlyWhenItsBytesAreThere_data();
    void aShotIsLeftOutOnlyWhenItsBytesAreThere();
    void aShotLeftOutForAnEarlierShotThatChangesIsNotLost();

private:
    // A source folder under the temporary folder; each file holds its own
    // "folder/name" as bytes and an old modification time, and is recorded so
    // that cleanup() can show it was never written.
    QString source(const QString& name, const QStringList& files);
    // Makes the folders of "folder/file" entries, in their order, and selects
    // them: in the temporary folder, or, once share_ is mounted, read through
    // the fault filesystem.
    void selectFiles(const QStringList& entries, qint32 shotCount);
    QString path(const QString& name) const {
        return tmp_->filePath(name);
    }
    Outcome runOnce() {
        core::GatheringOptions options;
        options.copiesInFlight = copiesInFlight_;
        options.checkCopies = checkCopies_;
        run_ = core::gather(core::requestOf(sel_, handOff_, options), view_, dialogs_, desktop_);
        return run_.outcome;
    }
    // The user's own files in an output folder, some with an x in the place
    // of a number field, and the folder's snapshot with them.
    static TreeSnapshot userFilesIn(const QString& folder);

    struct Source {
        QByteArray bytes;
        QDateTime modified;
    };

    std::unique_ptr<QTemporaryDir> tmp_;
    std::optional<testsupport::FaultFs> share_;  // the sources' filesystem, when a test mounts one
    QHash<QString, Source> sources_;
    QString handOff_;
    testsupport::FakeWindow view_;
    testsupport::ScriptedDialogs dialogs_;
    testsupport::RecordingDesktop desktop_;
    core::Selection sel_;
    core::GatheringReport run_;  // of the last runOnce
    int copiesInFlight_ = 0;     // for runOnce: 0 as the output folder takes them
    core::GatheringOptions::Check checkCopies_ = core::GatheringOptions::Check::Auto;
};

void TestRename::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    // A cache of digests of each test's own: what one test read is no other's.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(tmp_->filePath(QStringLiteral("cache"))));
    sources_.clear();
    handOff_ = path(core::kHandOffFileName);
    view_ = testsupport::FakeWindow();
    dialogs_ = testsupport::ScriptedDialogs();
    desktop_ = testsupport::RecordingDesktop();
    sel_ = core::Selection();
    run_ = core::GatheringReport();
    copiesInFlight_ = 0;
}

void TestRename::cleanup() {
    const auto unmount = qScopeGuard([this] { share_.reset(); });
    for (auto it = sources_.cbegin(); it != sources_.cend(); ++it) {
        QVERIFY2(QFileInfo::exists(it.key()), qPrintable(it.key()));
        QCOMPARE(testsupport::readFile(it.key()), it->bytes);
        QCOMPARE(QFileInfo(it.key()).lastModified(), it->modified);
    }
}

QString TestRename::source(const QString& name, const QStringList& files) {
    const QString folder = share_ ? share_->source() + u'/' + name : path(name);
    QDir().mkpath(folder);
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const QString& file : files) {
        const QString made = folder + u'/' + file;
        testsupport::writeFile(made, (name + u'/' + file).toUtf8());
        testsupport::setModified(made, old);
        sources_.insert(made, {testsupport::readFile(made), QFileInfo(made).lastModified()});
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
        source(folder, files.value(folder));
        sel_.DirList.append(share_ ? share_->path() + u'/' + folder : path(folder));
    }
    sel_.ShotCount = shotCount;
}

TreeSnapshot TestRename::userFilesIn(const QString& folder) {
    const QDateTime old(QDate(2010, 1, 1), QTime(12, 0));
    for (const char* name : {"fox.jpg", "taxi.jpg", "boxx.bmp", "harborxxx7.jpg", ".notes"}) {
        const QString file = folder + u'/' + QLatin1String(name);
        testsupport::writeFile(file, QByteArray("mine: ") + name);
        testsupport::setModified(file, old);
    }
    return TreeSnapshot(folder);
}

void TestRename::runs_data() {
    QTest::addColumn<QStringList>("files");  // "folder/name", folders selected in this order
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<int>("shotCount");
    QTest::addColumn<QStringList>("expected");  // "output name=folder/name it is a copy of"
    QTest::addColumn<QString>("report");        // %1: the output path
    QTest::addColumn<QList<qint64>>("counters");

    QTest::newRow("worked example")
        << QStringList{"A/harbor0003.jpg", "A/harbor0007.jpg", "B/harbor0003.jpg", "B/mill0001.jpg"}
        << QStringList{"harbor"} << 4
        << QStringList{"harbor0000.jpg=A/harbor0003.jpg", "harbor0001.jpg=A/harbor0007.jpg",
                       "harbor0002.jpg=B/harbor0003.jpg"}
        << "3/4 files renamed successfully and copied to: %1" << QList<qint64>{3};
    QTest::newRow("same name in two folders, all counted")
        << QStringList{"A/mill0000.bmp", "B/mill0000.bmp"} << QStringList{"mill"} << 2
        << QStringList{"mill0000.bmp=A/mill0000.bmp", "mill0001.bmp=B/mill0000.bmp"}
        << "2 files renamed successfully and copied to: %1" << QList<qint64>{2};
    QTest::newRow("map name with x")
        << QStringList{"A/box0005.jpg", "A/box0009.jpg", "A/boxer0001.jpg"} << QStringList{"box"}
        << 3 << QStringList{"box0000.jpg=A/box0005.jpg", "box0001.jpg=A/box0009.jpg"}
        << "2/3 files renamed successfully and copied to: %1" << QList<qint64>{2};
    QTest::newRow("each map numbered on its own; extension kept")
        << QStringList{"A/harbor0001.jpg", "A/mill0001.bmp", "B/harbor0001.bmp", "B/mill0001.jpg"}
        << QStringList{"mill", "harbor"} << 4
        << QStringList{"harbor0000.jpg=A/harbor0001.jpg", "harbor0001.bmp=B/harbor0001.bmp",
                       "mill0000.bmp=A/mill0001.bmp", "mill0001.jpg=B/mill0001.jpg"}
        << "4 files renamed successfully and copied to: %1" << QList<qint64>{2, 2};
    QTest::newRow("duplicate list entry: copied once, first entry counts")
        << QStringList{"A/harbor0001.jpg", "A/harbor0002.jpg"}
        << QStringList{"harbor", "mill", "harbor"} << 2
        << QStringList{"harbor0000.jpg=A/harbor0001.jpg", "harbor0001.jpg=A/harbor0002.jpg"}
        << "2 files renamed successfully and copied to: %1" << QList<qint64>{2, 0, 0};
    QTest::newRow("letter case tells maps apart")
        << QStringList{"A/HARBOR0001.JPG", "A/harbor0002.jpg"} << QStringList{"harbor"} << 2
        << QStringList{"harbor0000.jpg=A/harbor0002.jpg"}
        << "1/2 files renamed successfully and copied to: %1" << QList<qint64>{1};
    // The output folder is not made for nothing, and the report says why.
    QTest::newRow("no file matches")
        << QStringList{"A/mill0001.jpg", "A/quarry0001.jpg"} << QStringList{"harbor"} << 5
        << QStringList{}
        << "No shot of the chosen maps was found in the selected folders. Nothing was copied, "
           "and %1 was not made."
        << QList<qint64>{0};
    QTest::newRow("more files than counted")
        << QStringList{"A/harbor0001.jpg", "A/harbor0002.jpg"} << QStringList{"harbor"} << 1
        << QStringList{"harbor0000.jpg=A/harbor0001.jpg", "harbor0001.jpg=A/harbor0002.jpg"}
        << "2 files renamed successfully and copied to: %1" << QList<qint64>{2};
}

void TestRename::runs() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, maps);
    QFETCH(int, shotCount);
    QFETCH(QStringList, expected);
    QFETCH(QString, report);
    QFETCH(QList<qint64>, counters);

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
        QCOMPARE(testsupport::readFile(out + u'/' + name),
                 testsupport::readFile(path(pair.section(u'=', 1))));
    }
    QCOMPARE(testsupport::filesIn(out), names);
    QCOMPARE(QFileInfo::exists(out), !names.isEmpty());
    QCOMPARE(desktop_.openedFolders,
             names.isEmpty() ? QStringList() : QStringList{platform::shownPath(out + u'/')});
    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    QCOMPARE(box.text, report.arg(platform::shownPath(out + u'/')));
    QCOMPARE(box.title, QStringLiteral("Operation completed!"));
    QCOMPARE(box.style, MessageStyle::Information);
    QCOMPARE(run_.mapCounters, counters);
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
    dialogs_.onShow = [&](const testsupport::ScriptedDialogs::Box&) {
        atReport = testsupport::filesIn(out);
    };

    QCOMPARE(runOnce(), Outcome::Completed);

    QCOMPARE(atReport, (QStringList{"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"}));
    QCOMPARE(sel_.OutputPath, out);  // the run leaves the selection as it is
    QCOMPARE(desktop_.openedFolders, QStringList{platform::shownPath(out + u'/')});
    QCOMPARE(view_.progressMax, 4.0f);
    QCOMPARE(values, (QList<float>{0, 1, 2, 3, 4, 0}));  // from 0, counted, full, back to 0
    QCOMPARE(view_.caption, QStringLiteral("Sorvind"));
    QCOMPARE(view_.browserPath(), QDir::toNativeSeparators(out));  // as a browser holds it
    QCOMPARE(view_.files().entries(), atReport);
    QCOMPARE(run_.mapNames, QStringList{"harbor"});
    QCOMPARE(run_.mapCounters, QList<qint64>{3});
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

    QCOMPARE(runOnce(), Outcome::Refused);
    QCOMPARE(run_.refusal, Reason::Check);

    // Refused before anything is made: no output folder either.
    QVERIFY(!QFileInfo::exists(out));
    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    QCOMPARE(box.text, kRunError);
    QCOMPARE(box.title, QStringLiteral("Error!"));
    QCOMPARE(box.style, MessageStyle::Exclamation);
    QVERIFY2(box.details.contains("a.jpg") && box.details.contains(platform::shownPath(path("B"))),
             qPrintable(box.details));
    QVERIFY2(box.details.contains("Nothing had been copied"), qPrintable(box.details));
    QCOMPARE(view_.captions, QStringList{});
    QCOMPARE(view_.value, 0.0f);
    QCOMPARE(view_.browserPath(), QDir::toNativeSeparators(path("B")));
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
        if (!testsupport::kPosix) {
            QSKIP("QFile::link makes a shortcut on Windows, which is no link to follow");
        }
        QVERIFY(QFile::link(path("B"), path("linkToB")));
        sel_.OutputPath = path("linkToB");
    }

    QCOMPARE(runOnce(), Outcome::Refused);
    QCOMPARE(run_.refusal, Reason::Check);

    QCOMPARE(testsupport::filesIn(path("B")), (QStringList{"boxxxx7.jpg", "mill0001.jpg"}));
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

    const QStringList made = testsupport::filesIn(out);
    QCOMPARE(made.size(), 1002);
    QCOMPARE(made.first(), QStringLiteral("harbor0000.jpg"));
    QCOMPARE(made.last(), QStringLiteral("harbor1001.jpg"));
    QCOMPARE(testsupport::readFile(out + "/harbor1000.jpg"),
             testsupport::readFile(path("A/harbor1000.jpg")));
    QCOMPARE(testsupport::readFile(out + "/harbor1001.jpg"),
             testsupport::readFile(path("B/harbor1000.jpg")));
    QCOMPARE(run_.mapCounters, QList<qint64>{1002});
}

void TestRename::countsStartAfreshAfterAFailedRun() {
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg", "B/harbor0004.jpg"},
                4);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");
    platform::fault::Armed diskFull(platform::fault::Point::WriteCopy, 4, ENOSPC);
    QCOMPARE(runOnce(), Outcome::Failed);
    diskFull.disarm();
    QCOMPARE(run_.copiesMade, 0);

    view_.captions.clear();
    sel_.DirList = {path("A")};
    sel_.ShotCount = 10;
    sel_.OutputPath = path("next");
    QCOMPARE(runOnce(), Outcome::Completed);

    QCOMPARE(view_.captions.first(), QStringLiteral("Sorvind - Working:  10%"));
    QCOMPARE(dialogs_.boxes().last().text, "3/10 files renamed successfully and copied to: " +
                                               platform::shownPath(path("next/")));
}

void TestRename::secondRunReadsTheListAgain() {
    selectFiles({"A/harbor0001.jpg", "A/mill0001.jpg"}, 2);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("one");
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(testsupport::filesIn(path("one")), QStringList{"harbor0000.jpg"});

    core::writeMapList(handOff_, {"mill", "harbor"});
    sel_.OutputPath = path("two");
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(testsupport::filesIn(path("two")), (QStringList{"harbor0000.jpg", "mill0000.jpg"}));
    QCOMPARE(run_.mapNames, (QStringList{"mill", "harbor"}));
    QCOMPARE(run_.mapCounters, (QList<qint64>{1, 1}));

    // The same folder again, this time ending in the separator. Its shots
    // are all there already: no question, nothing changes.
    sel_.OutputPath = path("two/");
    dialogs_.clear();
    QCOMPARE(runOnce(), Outcome::Refused);
    QCOMPARE(run_.refusal, Reason::AlreadyThere);
    QCOMPARE(sel_.OutputPath, path("two/"));
    QCOMPARE(testsupport::filesIn(path("two")), (QStringList{"harbor0000.jpg", "mill0000.jpg"}));
    QCOMPARE(dialogs_.boxes().size(), 1);
    QCOMPARE(dialogs_.boxes().first().text, "All 2 chosen shots are already in the collection " +
                                                platform::shownPath(path("two/")) +
                                                "; nothing was copied.");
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
    QCOMPARE(boxes.at(0).text,
             "1 file renamed successfully and copied to: " + platform::shownPath(path("out/")));
    QVERIFY2(boxes.at(1).text.contains("could not be shown in the file browser"),
             qPrintable(boxes.at(1).text));
    QCOMPARE(boxes.at(1).style, MessageStyle::Exclamation);
    QCOMPARE(view_.value, 0.0f);
    QCOMPARE(view_.caption, QStringLiteral("Sorvind"));
    QCOMPARE(testsupport::filesIn(path("out")), QStringList{"harbor0000.jpg"});
}

void TestRename::earlyEnds_data() {
    QTest::addColumn<QByteArray>("handOff");  // null: no file
    QTest::addColumn<int>("shotCount");
    QTest::addColumn<QString>("output");  // under the temporary folder; "" for none
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");  // the whole text, or a part of it after "~"

    const QByteArray list(" 1 \r\nharbor\r\n");
    QTest::newRow("no files") << list << 0 << "out" << Reason::NoFiles << 64
                              << "No files selected!";
    QTest::newRow("no files and no output path")
        << list << 0 << "" << Reason::NoFiles << 64 << "No files selected!";
    QTest::newRow("no output path")
        << list << 2 << "" << Reason::NoOutputPath << 64 << "Invalid output path!";
    QTest::newRow("hand-off file missing, before the checks")
        << QByteArray() << 0 << "" << Reason::MapList << 48 << "~does not exist";
    QTest::newRow("no map names") << QByteArray(" 0 \r\n") << 0 << "" << Reason::NoMaps << 48
                                  << "~Use Set mapnames";
    QTest::newRow("first line not a number")
        << QByteArray("harbor\r\n") << 2 << "out" << Reason::MapList << 48 << "~no count";
    QTest::newRow("fewer lines than announced") << QByteArray(" 2 \r\nharbor\r\n") << 2 << "out"
                                                << Reason::MapList << 48 << "~holds only 1";
    QTest::newRow("output folder cannot be made")
        << list << 2 << "missing/out" << Reason::OutputFolder << 48 << "~missing/out";
    QTest::newRow("a file where the output folder should be")  // the hand-off file itself
        << list << 2 << "temp.dat" << Reason::OutputFolder << 48
        << "~a file of that name is in the way";
}

void TestRename::earlyEnds() {
    QFETCH(QByteArray, handOff);
    QFETCH(int, shotCount);
    QFETCH(QString, output);
    QFETCH(Reason, reason);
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

    QCOMPARE(runOnce(), Outcome::Refused);
    QCOMPARE(run_.refusal, reason);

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

// Whatever fails after the plan is made, the run takes back every copy it
// made: the output folder lists what it listed before (or is gone again when
// the run made it), and the user's files there are unchanged.
void TestRename::faultsLeaveTheOutputAsItWas_data() {
    QTest::addColumn<int>("point");  // of the fault seam; -1 for none
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("partialFiles");  // as on a filesystem without unnamed files
    // The fault filesystem's faults where the sources are read, and where the
    // output folder is (with the user's file harbor0001.jpg, when hidden).
    QTest::addColumn<QStringList>("sourceFaults");
    QTest::addColumn<QStringList>("outputFaults");
    QTest::addColumn<QString>("why");  // in the details; "" for the error's own words
    QTest::addColumn<bool>("outputExists");
    QTest::addColumn<QString>("undone");  // one copy at a time; with more, how many varies
    QTest::addColumn<int>("inFlight");

    using P = platform::fault::Point;
    struct Row {
        const char* name;
        int point;
        int nth;
        int error;
        bool partial;
        const char* undone;
        QStringList sourceFaults = {};
        QStringList outputFaults = {};
        const char* why = "";
    };
    const Row rows[] = {
        {"disk full mid-run", int(P::WriteCopy), 3, ENOSPC, false, "The 2 copies"},
        {"disk full at the first copy", int(P::WriteCopy), 1, ENOSPC, false,
         "Nothing had been copied"},
        {"permission denied", int(P::OpenSource), 2, EACCES, false, "The one copy"},
        {"a source vanished", int(P::OpenSource), 4, ENOENT, false, "The 3 copies"},
        {"a link refused", int(P::PlaceCopy), 2, EEXIST, false, "The one copy"},
        {"a rename refused", int(P::PlaceCopy), 2, EACCES, true, "The one copy"},
        {"disk full with partial files", int(P::WriteCopy), 3, ENOSPC, true, "The 2 copies"},
        {"the flush fails", int(P::Flush), 1, EIO, false, "The 4 copies"},
        {"a copy cannot be read back", int(P::ReadBack), 2, EIO, false, "The 4 copies"},
        // A device that gives back other bytes than it took (a failing stick,
        // or one that lies about its size): the check on the device finds it.
        {"the device returns other bytes than were written",
         -1,
         0,
         0,
         false,
         "The 4 copies",
         {},
         {"--corrupt=harbor0001"},
         "The device returned other bytes than were written"},
        // The size a file has is the size its copy must have.
        {"a source that ends before its size",
         -1,
         0,
         0,
         false,
         "Nothing had been copied",
         {"--end-reads-at=6"},
         {},
         "The copy got 6 bytes of the file's "},
        // Where a rename cannot refuse to replace, nor a hard link stand in,
        // a file saved under a copy's name since the check is not replaced.
        {"a name taken meanwhile where nothing refuses to replace",
         -1,
         0,
         EEXIST,
         false,
         "The one copy",
         {},
         {"--no-noreplace", "--link-error=1", "--hide=harbor0001"}},
        // A link that fails on a failing device is that failure, not a
        // filesystem without hard links.
        {"a hard link fails on the device",
         -1,
         0,
         EIO,
         false,
         "Nothing had been copied",
         {},
         {"--no-noreplace", "--link-error=5"}},
    };
    for (const Row& row : rows) {
        for (const bool exists : {true, false}) {
            if (!row.outputFaults.isEmpty() && !exists) {
                continue;  // the hidden file needs the folder
            }
            for (const int inFlight : {1, 8}) {
                QTest::addRow("%s, %s, %d in flight", row.name,
                              exists ? "into the user's folder" : "into a new folder", inFlight)
                    << row.point << row.nth << row.error << row.partial << row.sourceFaults
                    << row.outputFaults << QString::fromUtf8(row.why) << exists
                    << QString::fromLatin1(row.undone) << inFlight;
            }
        }
    }
}

void TestRename::faultsLeaveTheOutputAsItWas() {
    QFETCH(int, point);
    QFETCH(int, nth);
    QFETCH(int, error);
    QFETCH(bool, partialFiles);
    QFETCH(QStringList, sourceFaults);
    QFETCH(QStringList, outputFaults);
    QFETCH(QString, why);
    QFETCH(bool, outputExists);
    QFETCH(QString, undone);
    QFETCH(int, inFlight);
    copiesInFlight_ = inFlight;
    checkCopies_ = core::GatheringOptions::Check::On;  // every way to fail, the check's too

    if (!sourceFaults.isEmpty()) {
        share_.emplace(sourceFaults);
        if (!share_->mounted()) {
            QSKIP(qPrintable(share_->whyNot()));
        }
    }
    std::optional<testsupport::FaultFs> outputShare;
    if (!outputFaults.isEmpty()) {
        outputShare.emplace(outputFaults);
        if (!outputShare->mounted()) {
            QSKIP(qPrintable(outputShare->whyNot()));
        }
    }
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/mill0001.bmp", "B/harbor0001.jpg"}, 4);
    core::writeMapList(handOff_, {"harbor", "mill"});
    // The folder as it is, not as the fault filesystem shows it.
    const QString out = outputShare ? outputShare->path() + QStringLiteral("/out") : path("out");
    const QString realOut = outputShare ? outputShare->source() + QStringLiteral("/out") : out;
    if (outputShare) {
        QDir().mkpath(realOut);
    }
    if (outputFaults.contains(QStringLiteral("--hide=harbor0001"))) {
        testsupport::writeFile(realOut + QStringLiteral("/harbor0001.jpg"), "mine, saved just now");
    }
    const std::optional<TreeSnapshot> before =
        outputExists ? std::optional(userFilesIn(realOut)) : std::nullopt;
    sel_.OutputPath = out;
    std::optional<platform::fault::Armed> noUnnamedFiles;
    if (partialFiles) {
        noUnnamedFiles.emplace(platform::fault::Point::UnnamedFile, 0, EOPNOTSUPP);
    }
    std::optional<platform::fault::Armed> armed;
    if (point >= 0) {
        armed.emplace(platform::fault::Point(point), nth, error);
    }

    const Outcome outcome = runOnce();

    QCOMPARE(outcome, Outcome::Failed);
    QCOMPARE(QFileInfo(out).isDir(), outputExists);
    if (before) {
        QCOMPARE(before->changes(), QString());
    }
    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    QCOMPARE(box.text, kRunError);
    QCOMPARE(box.style, MessageStyle::Exclamation);
    if (why.isEmpty()) {
        why = QString::fromLocal8Bit(std::strerror(error));
    }
    QVERIFY2(box.details.contains(why), qPrintable(box.details));
    if (inFlight == 1) {
        QVERIFY2(box.details.contains(undone), qPrintable(box.details));
    } else {
        // Copies in flight beside the failing one may have completed too:
        // every one made is named and taken back all the same.
        static const QRegularExpression anyCount(
            QStringLiteral("Nothing had been copied|The one copy this run had made was removed|"
                           "The \\d+ copies this run had made were removed"));
        QVERIFY2(box.details.contains(anyCount), qPrintable(box.details));
    }
    QVERIFY2(box.details.contains("as it was before the run"), qPrintable(box.details));
    QCOMPARE(run_.copiesMade, 0);
    QCOMPARE(desktop_.openedFolders, QStringList{});
}

// A filesystem that answers each read with fewer bytes than asked (a share
// over FUSE with direct I/O) still gives whole copies.
void TestRename::aFilesystemThatReadsShortIsCopiedWhole_data() {
    QTest::addColumn<int>("readSize");
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("inFlight");
    for (const int inFlight : {1, 8}) {
        QTest::addRow("64 KiB reads of a 1 MB shot, %d in flight", inFlight)
            << 65536 << 1000000 << 1 << inFlight;
        QTest::addRow("777-byte reads of 62 shots, %d in flight", inFlight)
            << 777 << 20000 << 62 << inFlight;
    }
}

void TestRename::aFilesystemThatReadsShortIsCopiedWhole() {
    QFETCH(int, readSize);
    QFETCH(int, fileSize);
    QFETCH(int, files);
    QFETCH(int, inFlight);
    copiesInFlight_ = inFlight;
    share_.emplace(QStringList{QStringLiteral("--short-reads=%1").arg(readSize)});
    if (!share_->mounted()) {
        QSKIP(qPrintable(share_->whyNot()));
    }
    QDir().mkpath(share_->source() + QStringLiteral("/A"));
    QList<QByteArray> made;
    for (int i = 0; i < files; ++i) {
        const QString file =
            share_->source() + QStringLiteral("/A/harbor%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        QByteArray bytes(fileSize, Qt::Uninitialized);
        for (int b = 0; b < fileSize; ++b) {
            bytes[b] = char((b * 7 + i) % 251);
        }
        testsupport::writeFile(file, bytes);
        made.append(bytes);
        sources_.insert(file, {bytes, QFileInfo(file).lastModified()});
    }
    sel_.DirList.append(share_->path() + QStringLiteral("/A"));
    sel_.ShotCount = files;
    core::writeMapList(handOff_, {"harbor"});
    const QString out = path("out");
    sel_.OutputPath = out;

    QCOMPARE(runOnce(), Outcome::Completed);

    for (int i = 0; i < files; ++i) {
        const QString copy = out + QStringLiteral("/harbor%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        QVERIFY2(testsupport::readFile(copy) == made.at(i), qPrintable(copy));
    }
}

void TestRename::aCopyThatCannotBeTakenBackIsNamed() {
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg"}, 3);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");
    // One copy at a time, so that which copies are made before the disk
    // fills is known.
    copiesInFlight_ = 1;
    const platform::fault::Armed diskFull(platform::fault::Point::WriteCopy, 3, ENOSPC);
    // The last made is taken back first.
    const platform::fault::Armed busy(platform::fault::Point::RemoveCopy, 1, EBUSY);

    QCOMPARE(runOnce(), Outcome::Failed);

    QCOMPARE(testsupport::filesIn(path("out")), QStringList{"harbor0001.jpg"});
    const QString details = dialogs_.boxes().first().details;
    QVERIFY2(details.contains("1 of the 2 copies") &&
                 details.contains(platform::shownPath(path("out/harbor0001.jpg"))),
             qPrintable(details));
    QVERIFY2(!details.contains("as it was before"), qPrintable(details));
}

void TestRename::interruptedRunTakesItsCopiesBack() {
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg"}, 3);
    core::writeMapList(handOff_, {"harbor"});
    const TreeSnapshot before = userFilesIn(path("out"));
    sel_.OutputPath = path("out");
    view_.onProgress = [](float value) {
        if (value == 2) {
            platform::requestInterruption(SIGTERM);  // a logout after the second copy
        }
    };

    QCOMPARE(runOnce(), Outcome::Interrupted);

    QCOMPARE(run_.signal, SIGTERM);
    QCOMPARE(before.changes(), QString());
    QCOMPARE(dialogs_.boxes().size(), 0);
}

// A stop asked from the window takes the copies back as a signal does, but is
// no signal (nothing ends the program) and is told: the folder as it was, or
// which copies could not be removed. The stop ends with the run.
void TestRename::stoppedRunTakesItsCopiesBackAndSaysSo_data() {
    QTest::addColumn<bool>("removable");
    QTest::addColumn<bool>("folderThere");
    QTest::newRow("into a folder of the user's") << true << true;
    QTest::newRow("into a folder the run makes") << true << false;
    QTest::newRow("a copy that cannot be removed") << false << true;
}

void TestRename::stoppedRunTakesItsCopiesBackAndSaysSo() {
    QFETCH(bool, removable);
    QFETCH(bool, folderThere);
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg"}, 3);
    core::writeMapList(handOff_, {"harbor"});
    const std::optional<TreeSnapshot> before =
        folderThere ? std::optional(userFilesIn(path("out"))) : std::nullopt;
    sel_.OutputPath = path("out");
    // The stop comes once all three copies are made (the copies run ahead of
    // what the disk has taken, so which are made at an earlier step is not
    // known), before the run's last check. One copy at a time, so that the
    // last made, the first taken back, is known.
    copiesInFlight_ = 1;
    view_.onProgress = [](float value) {
        if (value == 3) {
            platform::requestStop();  // Yes to the window's question after the last copy
        }
    };
    platform::fault::Armed busy(platform::fault::Point::RemoveCopy, 1, EBUSY);
    if (removable) {
        busy.disarm();
    }

    QCOMPARE(runOnce(), Outcome::Interrupted);

    QCOMPARE(run_.signal, 0);
    QCOMPARE(platform::interruption(), 0);
    QCOMPARE(run_.copiesMade, 0);
    QCOMPARE(view_.value, 0.0f);
    QCOMPARE(view_.caption, QStringLiteral("Sorvind"));
    QCOMPARE(desktop_.openedFolders, QStringList{});
    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    if (removable) {
        QCOMPARE(box.what, platform::BoxKind::Information);
        QCOMPARE(box.style, platform::MessageStyle::Information);
        QCOMPARE(box.title, QStringLiteral("Sorvind"));
        QCOMPARE(box.text, QStringLiteral("The gathering was stopped. The copies it had made were "
                                          "removed; the output folder is as it was."));
        if (before) {
            QCOMPARE(before->changes(), QString());
        } else {
            QVERIFY(!QFileInfo::exists(path("out")));
        }
    } else {
        QCOMPARE(box.what, platform::BoxKind::Error);
        QCOMPARE(box.text, QStringLiteral("The gathering was stopped, but not every copy it had "
                                          "made could be removed."));
        QVERIFY2(box.details.contains("1 of the 3 copies") &&
                     box.details.contains(platform::shownPath(path("out/harbor0002.jpg"))),
                 qPrintable(box.details));
        QCOMPARE(testsupport::filesIn(path("out")).filter("harbor0"),
                 QStringList{"harbor0002.jpg"});
    }
}

// A stop while a source's read does not answer (a dead network share) ends
// the run all the same, within a moment: the copy in flight is left to its
// thread, every copy made is taken back, and the file is named. Once the
// share answers at last, nothing of the run appears either.
void TestRename::aStopWhileAReadDoesNotAnswer_data() {
    QTest::addColumn<int>("inFlight");
    QTest::addColumn<bool>("folderThere");
    for (const int inFlight : {1, 8}) {
        QTest::addRow("%d in flight, into a folder of the user's", inFlight) << inFlight << true;
        QTest::addRow("%d in flight, into a folder the run makes", inFlight) << inFlight << false;
    }
}

void TestRename::aStopWhileAReadDoesNotAnswer() {
    QFETCH(int, inFlight);
    QFETCH(bool, folderThere);
    share_.emplace(QStringList{QStringLiteral("--block=harbor0002")});
    if (!share_->mounted()) {
        QSKIP(qPrintable(share_->whyNot()));
    }
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "A/harbor0003.jpg", "B/harbor0001.jpg"},
                4);
    core::writeMapList(handOff_, {"harbor"});
    const QString out = path("out");
    const std::optional<TreeSnapshot> before =
        folderThere ? std::optional(userFilesIn(out)) : std::nullopt;
    sel_.OutputPath = out;
    copiesInFlight_ = inFlight;
    // The stop, as the window's Stop asks it, a little after the first copy:
    // by then the second copy's read waits on the share.
    QElapsedTimer sinceStop;
    std::atomic<bool> stopped = false;
    std::thread stopper([&] {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(out + QStringLiteral("/harbor0000.jpg")) &&
               waited.elapsed() < 20000) {
            QThread::msleep(1);
        }
        QThread::msleep(200);
        sinceStop.start();
        stopped = true;
        platform::requestStop();
    });
    // The share answers once the test has seen what the run did, or failed.
    const auto answer = qScopeGuard([&] {
        if (stopper.joinable()) {
            stopper.join();
        }
        share_->abort();
    });

    const Outcome outcome = runOnce();
    stopper.join();
    const qint64 took = sinceStop.elapsed();

    QVERIFY(stopped);
    QCOMPARE(outcome, Outcome::Interrupted);
    // Half a second for the copies in flight, then the run ends; the bound is
    // wide for a loaded machine, and far below a read that never answers.
    QVERIFY2(took >= 0 && took < 5000, qPrintable(QString::number(took)));
    QCOMPARE(run_.unanswered, QStringList{share_->path() + QStringLiteral("/A/harbor0002.jpg")});
    QCOMPARE(run_.copiesMade, 0);
    QCOMPARE(dialogs_.boxes().size(), 1);
    const auto box = dialogs_.boxes().first();
    QCOMPARE(box.text, QStringLiteral("The gathering was stopped. The copies it had made were "
                                      "removed; the output folder is as it was."));
    QVERIFY2(box.details.contains(QStringLiteral("No answer came from a read of ") +
                                  share_->path() + QStringLiteral("/A/harbor0002.jpg")),
             qPrintable(box.details));
    const auto asItWas = [&] {
        if (before) {
            QCOMPARE(before->changes(), QString());
        } else {
            QVERIFY(!QFileInfo::exists(out));
        }
    };
    asItWas();
    // The share answers (it fails every read now, and goes at the cleanup at
    // once: other tests list the mounts): the copy left to its thread ends,
    // and leaves nothing.
    share_->abort();
    asItWas();
}

// The run changes nothing it did not make, whatever the names in the folder.
void TestRename::userFilesInTheOutputAreNeverTouched() {
    selectFiles({"A/harbor0001.jpg", "A/taxi0001.jpg", "B/fox0001.jpg"}, 3);
    core::writeMapList(handOff_, {"harbor", "taxi", "fox"});
    const TreeSnapshot before = userFilesIn(path("out"));
    sel_.OutputPath = path("out");

    QCOMPARE(runOnce(), Outcome::Completed);

    QCOMPARE(before.changes(),
             QStringLiteral("added fox0000.jpg\nadded harbor0000.jpg\nadded taxi0000.jpg"));
}

// What keeps a run from completing is found before the first copy: the run
// is refused, says why, and the output folder stays as it was.
// Names the output folder holds already, where numbering on would not help
// either: refused, saying both.
void TestRename::refusedBeforeTheFirstCopy_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<QStringList>("inOutput");  // names already in the output folder
    QTest::addColumn<QString>("first");         // part of the first problem's words
    QTest::addColumn<QString>("onwards");       // what numbering on would meet
    QTest::addColumn<int>("lines");             // of the details

    // Numbering on after a9999.jpg gives a10000.jpg, which map a1 takes too.
    QTest::newRow("two copies, one name")
        << QStringList{"A/a0000.jpg", "A/a10000.jpg"} << QStringList{"a", "a1"}
        << QStringList{"a0000.jpg", "a9999.jpg"}
        << "already holds a0000.jpg, the name this run "
           "would give the copy of "
        << "would not help: two copies would get the name a10000.jpg" << 4;
    const QString longMap(247, u'm');  // + 8 = 255 bytes, the longest name ext4 takes
    QTest::newRow("a name too long for the filesystem")
        << QStringList{"A/" + longMap + "0001.jpg"} << QStringList{longMap}
        << QStringList{longMap + "0000.jpg", longMap + "9999.jpg"}
        << "already holds " + longMap + "0000.jpg"
        << "is longer than the output folder's filesystem allows (255 bytes)" << 4;
    QTest::newRow("two names taken")
        << QStringList{"A/a0000.jpg", "A/a10000.jpg", "B/a0001.jpg"} << QStringList{"a", "a1"}
        << QStringList{"a0000.jpg", "a0001.jpg", "a9999.jpg"}
        << "1 more copy meets a problem like this"
        << "would not help: two copies would get the name a10000.jpg" << 5;
}

void TestRename::refusedBeforeTheFirstCopy() {
    QFETCH(QStringList, sources);
    QFETCH(QStringList, maps);
    QFETCH(QStringList, inOutput);
    QFETCH(QString, first);
    QFETCH(QString, onwards);
    QFETCH(int, lines);

    selectFiles(sources, static_cast<qint32>(sources.size()));
    core::writeMapList(handOff_, maps);
    const QString out = path("out");
    for (const QString& name : inOutput) {
        testsupport::writeFile(out + u'/' + name, "old");
    }
    const TreeSnapshot before(out);
    sel_.OutputPath = out;

    QCOMPARE(runOnce(), Outcome::Refused);

    QCOMPARE(before.changes(), QString());
    QCOMPARE(dialogs_.boxes().size(), 1);  // no question: numbering on would not help
    const auto box = dialogs_.messages().first();
    QCOMPARE(box.title, QStringLiteral("Error!"));
    QCOMPARE(box.style, MessageStyle::Exclamation);
    QVERIFY2(box.text.startsWith("Nothing was copied to " + platform::shownPath(out + u'/')),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(first) && box.text.contains(onwards), qPrintable(box.text));
    QCOMPARE(box.details.split(QStringLiteral("\r\n")).size(), lines);
    QCOMPARE(view_.captions, QStringList{});
    QCOMPARE(run_.copiesMade, 0);
}

#ifdef Q_OS_UNIX
// Anyone who can write a selected folder may put something else in a
// planned source's place between the plan and its copy: a pipe (which would
// hold the run for good), a device (which would feed it without end), another
// file. The run refuses it, naming it, and takes back the copies made.
void TestRename::aSourceSwappedAfterThePlanIsNotRead_data() {
    QTest::addColumn<QString>("swap");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a pipe") << "pipe"
                            << "It is not a regular file";
    QTest::newRow("a link to /dev/zero") << "device"
                                         << "It is not a regular file";
    QTest::newRow("another file") << "other"
                                  << "Another file stands under its name";
}

void TestRename::aSourceSwappedAfterThePlanIsNotRead() {
    QFETCH(QString, swap);
    QFETCH(QString, reason);
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg"}, 2);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");
    auto prepared = core::prepare(core::requestOf(sel_, handOff_), view_, dialogs_);
    QVERIFY(std::holds_alternative<core::PreparedGathering>(prepared));

    const QString swapped = path("A/harbor0002.jpg");
    const QByteArray bytes = QFile::encodeName(swapped);
    sources_.remove(swapped);
    if (swap == "pipe") {
        QVERIFY(QFile::remove(swapped));
        QCOMPARE(::mkfifo(bytes.constData(), 0600), 0);
    } else if (swap == "device") {
        QVERIFY(QFile::remove(swapped));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), swapped));
    } else {
        testsupport::writeFile(path("A/new.jpg"), "another");
        QCOMPARE(::rename(QFile::encodeName(path("A/new.jpg")).constData(), bytes.constData()), 0);
    }
    run_ = core::execute(std::get<core::PreparedGathering>(prepared), view_, dialogs_, desktop_);

    QCOMPARE(run_.outcome, Outcome::Failed);
    QVERIFY(!QFileInfo::exists(path("out")));
    QCOMPARE(dialogs_.messages().size(), 1);
    const QString details = dialogs_.messages().first().details;
    QVERIFY2(details.contains("Copy file failed: " + swapped) && details.contains(reason) &&
                 details.contains("The one copy this run had made was removed."),
             qPrintable(details));
}
#endif

void TestRename::aVanishedSourceIsFoundBeforeCopying() {
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "B/harbor0003.jpg"}, 3);
    core::writeMapList(handOff_, {"harbor"});
    const QString gone = path("A/harbor0002.jpg");
    // A's one visit is the plan's, which the check pass shares: the file goes
    // after it was listed.
    int visitsOfA = 0;
    view_.onFolderChanged = [&](const QString& folder) {
        if (folder == QDir::toNativeSeparators(path("A")) && ++visitsOfA == 1) {
            QFile::remove(gone);
            sources_.remove(gone);
        }
    };
    sel_.OutputPath = path("out");

    QCOMPARE(runOnce(), Outcome::Refused);

    QVERIFY(!QFileInfo::exists(path("out")));
    const QString text = dialogs_.messages().first().text;
    QVERIFY2(
        text.contains(platform::shownPath(gone) + " cannot be read: No such file or directory"),
        qPrintable(text));
}

// A collection that grows: the output folder holds shots of the maps from an
// earlier gathering, and the user chooses to number on after them.
void TestRename::numberOnAfterACollection_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes: numbered on") << true;
    QTest::newRow("no: nothing copied") << false;
}

void TestRename::numberOnAfterACollection() {
    QFETCH(bool, yes);
    selectFiles({"A/harbor0001.jpg", "A/mill0003.bmp", "B/harbor0000.jpg", "B/quarry0001.jpg"}, 4);
    core::writeMapList(handOff_, {"harbor", "mill", "quarry"});
    const QString out = path("out");
    userFilesIn(out);
    for (const char* name :
         {"harbor0000.jpg", "harbor0001.bmp", "harbor0002.jpg", "mill0000.bmp"}) {
        testsupport::writeFile(out + u'/' + QLatin1String(name), name);
    }
    const TreeSnapshot before(out);
    sel_.OutputPath = out;
    dialogs_.queueQuestionAnswer(yes);

    QCOMPARE(runOnce(), yes ? Outcome::Completed : Outcome::Refused);

    QCOMPARE(dialogs_.boxes().first().kind, testsupport::ScriptedDialogs::Box::Question);
    const QString question = dialogs_.boxes().first().text;
    QVERIFY2(question.contains("harbor from 0003, mill from 0001, quarry from 0000"),
             qPrintable(question));
    if (yes) {
        QCOMPARE(testsupport::readFile(out + "/harbor0003.jpg"),
                 testsupport::readFile(path("A/harbor0001.jpg")));
        QCOMPARE(testsupport::readFile(out + "/harbor0004.jpg"),
                 testsupport::readFile(path("B/harbor0000.jpg")));
        QCOMPARE(testsupport::readFile(out + "/mill0001.bmp"),
                 testsupport::readFile(path("A/mill0003.bmp")));
        QCOMPARE(testsupport::readFile(out + "/quarry0000.jpg"),
                 testsupport::readFile(path("B/quarry0001.jpg")));
        QCOMPARE(before.changes(), QStringLiteral("added harbor0003.jpg\nadded harbor0004.jpg\n"
                                                  "added mill0001.bmp\nadded quarry0000.jpg"));
        QCOMPARE(dialogs_.messages().last().text,
                 "4 files renamed successfully and copied to: " + platform::shownPath(out + u'/'));
        QCOMPARE(run_.mapCounters, (QList<qint64>{5, 2, 1}));
    } else {
        QCOMPARE(dialogs_.boxes().size(), 1);
        QCOMPARE(before.changes(), QString());
    }
}

// Numbers end at 2147483647: numbering on after a shot numbered so high
// copies what fits and refuses, before the first copy, what would pass it.
void TestRename::numberOnNearTheHighestNumber_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("inOutput");  // besides harbor0000.jpg
    QTest::addColumn<QString>("made");          // the one copy made; "" when refused

    const QStringList one{"A/harbor0001.jpg"};
    const QStringList two{"A/harbor0001.jpg", "B/harbor0002.jpg"};
    QTest::newRow("the highest number there: refused")
        << one << QStringList{"harbor2147483647.jpg"} << QString();
    QTest::newRow("one below it, one copy: fits")
        << one << QStringList{"harbor2147483646.jpg"} << "harbor2147483647.jpg";
    QTest::newRow("one below it, two copies: refused")
        << two << QStringList{"harbor2147483646.jpg"} << QString();
    QTest::newRow("a field past 32 bits: refused")
        << one << QStringList{"harbor99999999999.jpg"} << QString();
    QTest::newRow("a field past 64 bits: refused")
        << one << QStringList{"harbor99999999999999999999999.jpg"} << QString();
    // A map at the highest number with nothing to copy stands in no one's way.
    QTest::newRow("another map at the highest number")
        << one << QStringList{"mill2147483647.jpg"} << "harbor0001.jpg";
}

void TestRename::numberOnNearTheHighestNumber() {
    QFETCH(QStringList, sources);
    QFETCH(QStringList, inOutput);
    QFETCH(QString, made);

    selectFiles(sources, static_cast<qint32>(sources.size()));
    core::writeMapList(handOff_, {"harbor", "mill"});
    const QString out = path("out");
    for (const QString& name : inOutput + QStringList{"harbor0000.jpg"}) {
        testsupport::writeFile(out + u'/' + name, "old");
    }
    const TreeSnapshot before(out);
    sel_.OutputPath = out;
    dialogs_.queueQuestionAnswer(true);

    if (made.isEmpty()) {
        QCOMPARE(runOnce(), Outcome::Refused);
        QCOMPARE(before.changes(), QString());
        QCOMPARE(dialogs_.boxes().size(), 1);  // no question: numbering on would not help
        const auto box = dialogs_.messages().first();
        QVERIFY2(box.text.contains("Numbering the new copies on after the shots already there "
                                   "would not help: the map harbor would be numbered past "
                                   "2147483647, the highest number this program can count."),
                 qPrintable(box.text));
        // Told once for the map, however many of its copies would pass it.
        QCOMPARE(box.details.count("The map harbor would be numbered past 2147483647"), 1);
        QCOMPARE(run_.copiesMade, 0);
    } else {
        QCOMPARE(runOnce(), Outcome::Completed);
        const QString number = made.mid(6, made.size() - 10);
        const QString question = dialogs_.boxes().first().text;
        QVERIFY2(question.contains("(harbor from " + number + ")"), qPrintable(question));
        QCOMPARE(before.changes(), "added " + made);
        QCOMPARE(testsupport::readFile(out + u'/' + made),
                 testsupport::readFile(path(sources.first())));
        QCOMPARE(run_.mapCounters.first(), number.toLongLong() + 1);
    }
}

// On a filesystem that folds letter case, names that differ only in case are
// one name: found before the first copy.
void TestRename::caseClashOnAFatStick() {
    testsupport::FatImage fat;
    if (!fat.mounted()) {
        QSKIP(qPrintable(fat.whyNot()));
    }
    selectFiles({"A/harbor0001.jpg", "B/HARBOR0001.JPG"}, 2);
    core::writeMapList(handOff_, {"harbor", "HARBOR"});
    sel_.OutputPath = fat.path() + "/shots";

    QCOMPARE(runOnce(), Outcome::Refused);

    QVERIFY(!QFileInfo::exists(fat.path() + "/shots"));
    const QString text = dialogs_.messages().first().text;
    QVERIFY2(text.contains("two copies would get the name harbor0000.jpg (which the output "
                           "folder's filesystem takes for HARBOR0000.JPG"),
             qPrintable(text));

    // Without the clash the stick takes the copies, complete and nothing else.
    core::writeMapList(handOff_, {"harbor"});
    dialogs_.clear();
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(testsupport::filesIn(fat.path() + "/shots"), QStringList{"harbor0000.jpg"});
    QCOMPARE(testsupport::readFile(fat.path() + "/shots/harbor0000.jpg"),
             testsupport::readFile(path("A/harbor0001.jpg")));
}

#ifdef Q_OS_UNIX
// Names not valid in the system's encoding (a stray byte, Latin-1 from an
// older machine) are opened by their bytes, never taken for missing files.
void TestRename::namesAreCarriedByTheirBytes() {
    const QString folder = path("A");
    QVERIFY(QDir().mkpath(folder));
    // Removed by their bytes as they were made: the temporary folder, which
    // Qt lists as text, could not remove a name the encoding cannot show.
    QByteArrayList made;
    const auto removeMade = qScopeGuard([&made] {
        for (const QByteArray& file : made) {
            ::unlink(file.constData());
        }
    });
    const auto make = [&](const QByteArray& name) {
        const QByteArray file = QFile::encodeName(folder) + '/' + name;
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        made.append(file);
        QVERIFY(::write(fd, name.constData(), size_t(name.size())) == name.size());
        ::close(fd);
    };
    make(
        "harbor00\xff"
        "1.jpg");  // a stray byte in the number field
    make(
        "h\xe4"
        "fen0001.jpg");  // Latin-1 map name
    make(
        "h\xc3\xa4"
        "fen0002.jpg");  // the same map name in UTF-8
    sel_.DirList = {folder};
    sel_.ShotCount = 3;
    sel_.OutputPath = path("out");

    core::writeMapList(handOff_, {"harbor", QStringLiteral("h\u00e4fen")});
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(testsupport::filesIn(path("out")),
             (QStringList{"harbor0000.jpg", QStringLiteral("h\u00e4fen0000.jpg")}));
    QCOMPARE(testsupport::readFile(path("out/harbor0000.jpg")), QByteArray("harbor00\xff"
                                                                           "1.jpg"));
    QCOMPARE(testsupport::readFile(path("out/h\u00e4fen0000.jpg")), QByteArray("h\xc3\xa4"
                                                                               "fen0002.jpg"));

    // The Latin-1 map name shows as a replacement character; a list naming it
    // so cannot give the copy a name: refused before the first copy.
    core::writeMapList(handOff_, {QStringLiteral("h\ufffdfen")});
    sel_.OutputPath = path("out2");
    dialogs_.clear();
    QCOMPARE(runOnce(), Outcome::Refused);
    QVERIFY(!QFileInfo::exists(path("out2")));
    const QString text = dialogs_.messages().first().text;
    QVERIFY2(text.contains("the map name of the file h\\xe4fen0001.jpg in the folder " + folder),
             qPrintable(text));
}
#else
void TestRename::namesAreCarriedByTheirBytes() {
    QSKIP("names are text on this system");
}
#endif

// The collection's files are read once: the next gathering into it takes
// their digests from the cache, and reads only what changed or came since.
void TestRename::aSecondGatheringRereadsNothingUnchanged() {
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "B/harbor0001.jpg"}, 3);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(view_.comparisons, 0);  // into a new folder nothing is compared

    // The same folders again: every shot is there, read once.
    dialogs_.clear();
    QCOMPARE(runOnce(), Outcome::Refused);
    QCOMPARE(run_.refusal, Reason::AlreadyThere);
    QCOMPARE(view_.comparisons, 1);
    QVERIFY(QFileInfo(core::HashCache::defaultPath()).size() > 0);
    if constexpr (testsupport::kPosix) {  // Windows has no mode bits
        QCOMPARE(QFileInfo(core::HashCache::defaultPath()).permissions() & 0x0077, 0);
    }

    dialogs_.clear();
    QCOMPARE(runOnce(), Outcome::Refused);
    QCOMPARE(view_.comparisons, 1);  // nothing read again

    // A new shot of a size that matches: only it, and what it may match,
    // are read.
    testsupport::writeFile(path("B/harbor0002.jpg"), "B/harbor0009.jpg");
    dialogs_.queueQuestionAnswer(true);
    dialogs_.clear();
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(view_.comparisons, 2);
    QCOMPARE(dialogs_.boxes().first().text,
             "3 of the 4 chosen shots are already in the collection and are left out; number the "
             "other one on after the shots already there (harbor from 0003)?");
    QCOMPARE(testsupport::readFile(path("out/harbor0003.jpg")), "B/harbor0009.jpg");
    sources_.remove(path("B/harbor0002.jpg"));
}

// Gathered again with one new shot, one already there and one of a map not
// chosen: the progress goes to 100% over the new shot, and the report tells
// the new from the old instead of "1/2".
void TestRename::aGrowingCollectionCountsWhatIsNew() {
    selectFiles({"A/harbor0001.jpg", "A/mill0001.jpg"}, 2);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");
    QCOMPARE(runOnce(), Outcome::Completed);

    testsupport::writeFile(path("A/harbor0002.jpg"), "a new shot");
    sel_.ShotCount = 3;
    view_.captions.clear();
    dialogs_.clear();
    dialogs_.queueQuestionAnswer(true);
    QCOMPARE(runOnce(), Outcome::Completed);
    QCOMPARE(run_.copiesMade, 1);
    QCOMPARE(run_.leftOut, 1);
    QCOMPARE(view_.captions.filter(QStringLiteral("Working")).last(),
             QStringLiteral("Sorvind - Working:  100%"));
    QCOMPARE(dialogs_.messages().last().text, "1 new shot copied to " +
                                                  platform::shownPath(path("out/")) +
                                                  "; 1 already in the collection was left out.");
    sources_.remove(path("A/harbor0002.jpg"));
}

// Checked on the device, the copies are read back after the flush as a
// phase of the progress of its own ("Checking: 100%"), which a stop still
// takes back; unchecked, nothing is read back.
void TestRename::copiesCheckedOnTheDevice_data() {
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("stop");
    QTest::newRow("checked") << true << false;
    QTest::newRow("stopped while checking") << true << true;
    QTest::newRow("not checked") << false << false;
}

void TestRename::copiesCheckedOnTheDevice() {
    QFETCH(bool, check);
    QFETCH(bool, stop);
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg", "B/harbor0001.jpg"}, 3);
    core::writeMapList(handOff_, {"harbor"});
    sel_.OutputPath = path("out");
    checkCopies_ = check ? core::GatheringOptions::Check::On : core::GatheringOptions::Check::Off;
    if (stop) {
        view_.onProgress = [this](float) {
            if (view_.caption.contains(QStringLiteral("Checking"))) {
                platform::requestStop();
            }
        };
    }
    // Unchecked, a copy read back would fail the run.
    std::optional<platform::fault::Armed> unreadable;
    if (!check) {
        unreadable.emplace(platform::fault::Point::ReadBack, 1, EIO);
    }

    const Outcome outcome = runOnce();

    const QStringList checking = view_.captions.filter(QStringLiteral("Checking"));
    if (!check) {
        QCOMPARE(outcome, Outcome::Completed);
        QCOMPARE(checking, QStringList{});
        return;
    }
    QCOMPARE(checking.first(), QStringLiteral("Sorvind - Checking:  0%"));
    if (stop) {
        QCOMPARE(outcome, Outcome::Interrupted);
        QCOMPARE(testsupport::filesIn(path("out")), QStringList{});
        QCOMPARE(dialogs_.boxes().last().text,
                 QStringLiteral("The gathering was stopped. The copies it had made were "
                                "removed; the output folder is as it was."));
        return;
    }
    QCOMPARE(outcome, Outcome::Completed);
    QCOMPARE(checking.last(), QStringLiteral("Sorvind - Checking:  100%"));
    QCOMPARE(testsupport::filesIn(path("out")).size(), 3);
    QCOMPARE(dialogs_.messages().last().text,
             "3 files renamed successfully and copied to: " + platform::shownPath(path("out/")));
}

// What keeps the run from comparing a shot with the collection never costs
// the shot: it is copied as new. Nor does a cache that cannot be kept cost
// the run.
void TestRename::comparingWithTheCollectionWhenItCannot_data() {
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("question");  // "" when every shot is found there
    const QString none = QStringLiteral(
        "None of the 2 chosen shots is in the collection yet; number them on after the shots "
        "already there (harbor from 0002)?");
    QTest::newRow("no file can be read") << "read" << none;
    QTest::newRow("the collection's files are links") << "links" << none;
    QTest::newRow("the cache's folder cannot be made") << "no cache folder" << QString();
    QTest::newRow("a pipe in the cache's place") << "cache pipe" << QString();
}

void TestRename::comparingWithTheCollectionWhenItCannot() {
    QFETCH(QString, why);
    QFETCH(QString, question);
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg"}, 2);
    core::writeMapList(handOff_, {"harbor"});
    const QString out = path("out");
    QDir().mkpath(out);
    // out holds a copy of each shot, or a link to one.
    const QStringList held{"harbor0000.jpg", "harbor0001.jpg"};
    for (int i = 0; i < 2; ++i) {
        const QString shot = path(QStringLiteral("A/harbor000%1.jpg").arg(i + 1));
        if (why == u"links") {
            const QString kept = path("kept-" + held.at(i));
            QVERIFY(QFile::copy(shot, kept));
            QVERIFY(QFile::link(kept, out + u'/' + held.at(i)));
        } else {
            QVERIFY(QFile::copy(shot, out + u'/' + held.at(i)));
        }
    }
    std::optional<platform::fault::Armed> armed;
    if (why == u"read") {
        armed.emplace(platform::fault::Point::ReadToCompare, 0, EIO);
    } else if (why == u"no cache folder") {
        testsupport::writeFile(path("cache"), "a file where the folder would be");
    } else if (why == u"cache pipe") {
#ifdef Q_OS_UNIX
        QVERIFY(QDir().mkpath(path("cache/sorvind")));
        QCOMPARE(::mkfifo(QFile::encodeName(core::HashCache::defaultPath()).constData(), 0600), 0);
#else
        QSKIP("a FIFO is POSIX's");
#endif
    }
    const TreeSnapshot before(out);
    sel_.OutputPath = out;
    dialogs_.queueQuestionAnswer(true);

    if (question.isEmpty()) {
        QCOMPARE(runOnce(), Outcome::Refused);
        QCOMPARE(run_.refusal, Reason::AlreadyThere);
        QCOMPARE(before.changes(), QString());
    } else {
        QCOMPARE(runOnce(), Outcome::Completed);
        QCOMPARE(dialogs_.boxes().first().text, question);
        QCOMPARE(before.changes(), "added harbor0002.jpg\nadded harbor0003.jpg");
    }
}

// A signal while the shots are compared with the collection ends the run
// before its first copy, nothing told.
void TestRename::interruptedWhileComparing() {
    selectFiles({"A/harbor0001.jpg", "A/harbor0002.jpg"}, 2);
    core::writeMapList(handOff_, {"harbor"});
    const QString out = path("out");
    testsupport::writeFile(out + "/harbor0000.jpg", "A/harbor0009.jpg");
    const TreeSnapshot before(out);
    sel_.OutputPath = out;
    view_.onComparing = [] { platform::requestInterruption(SIGTERM); };

    QCOMPARE(runOnce(), Outcome::Interrupted);

    QCOMPARE(run_.signal, SIGTERM);
    QCOMPARE(view_.comparisons, 1);
    QCOMPARE(before.changes(), QString());
    QCOMPARE(dialogs_.boxes().size(), 0);
}

// A shot is left out only when its bytes are truly in the collection: not on
// a cache another user may have written, nor on a digest whose file's change
// time the filesystem does not keep.
void TestRename::aShotIsLeftOutOnlyWhenItsBytesAreThere_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("details");  // in the report's details
    const QString ignored = QStringLiteral("was not used, as it is not yours alone");
    QTest::newRow("a cache in a folder others may write") << "open folder" << ignored;
    QTest::newRow("a cache folder that is a link") << "linked folder" << ignored;
    QTest::newRow("a cache file of another user's") << "other's file" << ignored;
    QTest::newRow("a collection whose filesystem keeps no change time")
        << "no change time" << QString();
}

void TestRename::aShotIsLeftOutOnlyWhenItsBytesAreThere() {
    QFETCH(QString, how);
    QFETCH(QString, details);
    if (!testsupport::kPosix &&
        (how == u"other's file" || how == u"open folder" || how == u"linked folder")) {
        QSKIP("owners, mode bits and links are POSIX's");
    }
    std::optional<testsupport::FaultFs> share;
    QString out = path("out");
    QString realOut = out;
    if (how == u"no change time") {
        share.emplace(QStringList{"--fake-times"});
        if (!share->mounted()) {
            QSKIP(qPrintable(share->whyNot()));
        }
        out = share->path() + QStringLiteral("/out");
        realOut = share->source() + QStringLiteral("/out");
    }
    // The collection holds a shot of the same size as the new one, other bytes.
    selectFiles({"A/harbor0001.jpg"}, 1);
    core::writeMapList(handOff_, {"harbor"});
    QDir().mkpath(realOut);
    const QString held = realOut + QStringLiteral("/harbor0000.jpg");
    const QDateTime whole(QDate(2020, 5, 6), QTime(7, 8, 9));
    const QByteArray newBytes = testsupport::readFile(path("A/harbor0001.jpg"));
    QByteArray oldBytes = newBytes;
    oldBytes[0] = 'Z';
    testsupport::writeFile(held, oldBytes);
    testsupport::setModified(held, whole);
    sel_.OutputPath = out;
    const QString cacheFile = core::HashCache::defaultPath();

    if (how == u"no change time") {
        // Once the same bytes, gathered and cached; then rewritten in place,
        // its size and write time kept.
        testsupport::writeFile(held, newBytes);
        testsupport::setModified(held, whole);
        QCOMPARE(runOnce(), Outcome::Refused);
        QCOMPARE(run_.refusal, Reason::AlreadyThere);
        testsupport::writeFile(held, oldBytes);
        testsupport::setModified(held, whole);
    } else {
        // Another user's cache says the new shot has the bytes of the held one.
        const std::optional<platform::FileStamp> shot =
            platform::stampOf(QFile::encodeName(path("A/harbor0001.jpg")));
        const std::optional<platform::FileStamp> there = platform::stampOf(QFile::encodeName(held));
        QVERIFY(shot && there);
        const platform::ContentHash lie = platform::hashBytes(oldBytes);
        const QByteArray planted = core::HashCache::serialize({{*shot, lie}, {*there, lie}});
        const QString cacheFolder = QFileInfo(cacheFile).absolutePath();
        if (how == u"linked folder") {
            const QString elsewhere = path("elsewhere");
            QDir().mkpath(elsewhere);
            QDir().mkpath(QFileInfo(cacheFolder).absolutePath());
            QVERIFY(QFile::link(elsewhere, cacheFolder));
        } else {
            QDir().mkpath(cacheFolder);
        }
        testsupport::writeFile(cacheFile, planted);
        if (how == u"open folder") {
            QVERIFY(QFile::setPermissions(cacheFolder, QFile::Permissions(0x7777)));
        } else {
            QFile::setPermissions(cacheFolder,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
#ifdef Q_OS_UNIX
        if (how == u"other's file") {
            QCOMPARE(::chown(QFile::encodeName(cacheFile).constData(), 65534, 65534), 0);
        }
#endif
    }
    const QByteArray cacheBefore = testsupport::readFile(cacheFile);

    dialogs_.clear();
    dialogs_.queueQuestionAnswer(true);
    QCOMPARE(runOnce(), Outcome::Completed);

    QCOMPARE(testsupport::readFile(realOut + QStringLiteral("/harbor0001.jpg")), newBytes);
    QCOMPARE(testsupport::readFile(held), oldBytes);
    const auto report = dialogs_.boxes().last();
    QVERIFY2(report.details.contains(details), qPrintable(report.details));
    if (!details.isEmpty()) {
        QCOMPARE(testsupport::readFile(cacheFile), cacheBefore);  // never written
    }
}

// A shot left out as the same as an earlier folder's shot is in the
// collection only through that shot's copy: when that shot is written in
// place after the comparison, before its copy, the gathering is rolled back
// instead of reported, and names both.
void TestRename::aShotLeftOutForAnEarlierShotThatChangesIsNotLost() {
    selectFiles({"A/harbor0030.jpg", "B/harbor0000.jpg"}, 2);
    const QString first = path("A/harbor0030.jpg");
    const QString second = path("B/harbor0000.jpg");
    testsupport::writeFile(second, testsupport::readFile(first));
    sources_[second].bytes = testsupport::readFile(second);
    sources_[second].modified = QFileInfo(second).lastModified();
    core::writeMapList(handOff_, {"harbor"});
    const QString out = path("out");
    testsupport::writeFile(out + QStringLiteral("/harbor0000.jpg"), "a shot of the collection");
    const TreeSnapshot before(out);
    sel_.OutputPath = out;
    dialogs_.queueQuestionAnswer(true);
    // Rewritten in place (the same file) once the plan is made.
    view_.onProgress = [&](float value) {
        if (value == 0) {
            QFile file(first);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.write("Z");
        }
    };

    QCOMPARE(runOnce(), Outcome::Failed);

    QCOMPARE(before.changes(), QString());
    const auto box = dialogs_.boxes().last();
    QVERIFY2(box.details.contains("changed before it was copied") &&
                 box.details.contains(platform::shownPath(second)) &&
                 box.details.contains(platform::shownPath(first)),
             qPrintable(box.details));
    sources_.remove(first);
}

SORVIND_TEST_GUILESS_MAIN(TestRename)
#include "test_rename.moc"
