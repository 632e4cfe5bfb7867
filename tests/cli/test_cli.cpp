// Runs the built sorvind-cli as a user would, over small folders made here.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#include <csignal>

#include "core/GatheringPipeline.h"
#include "core/HandOffFile.h"
#include "core/Selection.h"
#include "tests/support/CollectionCases.h"
#include "tests/support/ConsoleText.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FaultFs.h"
#include "tests/support/Files.h"
#include "tests/support/Mount.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SlowDisk.h"
#include "tests/support/TestHome.h"
#include "tests/support/TreeSnapshot.h"
#include "version.h"

namespace {

// Where --help says a window keeps its hand-off file.
#ifdef Q_OS_WIN
const QString kHandOffPlace = QStringLiteral("%TEMP%\\sorvind\\window-PID-XXXXXXXX\\temp.dat");
#else
const QString kHandOffPlace =
    QStringLiteral("$XDG_RUNTIME_DIR/sorvind/window-PID-XXXXXXXX/temp.dat");
#endif

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// A path as the programs show it: with the system's separators (C:\shots\A
// on Windows). Given a whole line, every / in it must be a separator.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void init();
    void badArguments_data();
    void badArguments();
    void help();
    void germanSentences_data();
    void germanSentences();
    void germanCatalogPutsNichtAfterTheObject();
    void textOptions_data();
    void textOptions();
    void workedExample();
    void mapFile();
    void mapFileLineEndsAndLimits_data();
    void mapFileLineEndsAndLimits();
#ifdef Q_OS_UNIX
    void aPipeWithoutWriterGivesWayToCtrlC();
#endif
    void filterTakesOneType_data();
    void filterTakesOneType();
    void outputIsASourceFolder();
    void missingFolder();
    void shortNameFailsBeforeAnyCopy();
    void refusalsInEachFrontEndsWords_data();
    void refusalsInEachFrontEndsWords();
    void dryRunTouchesNothing();
    void namesReachTheTerminalEscaped();
    void aLongPlanArrivesWholeAndInOrder();
    void nothingCopiedIsSaid();
    void writeErrors_data();
    void writeErrors();
    void secondRunIntoTheSameFolder();
    void gatheringIntoACollection_data();
    void gatheringIntoACollection();
    void aFolderGivenTwice_data();
    void aFolderGivenTwice();
    void interrupted_data();
    void interrupted();
    void ignoredSignalsStayIgnored();
    void aSignalAfterTheGatheringTakesNothingBack();
    void ctrlCWhileAReadDoesNotAnswer_data();
    void ctrlCWhileAReadDoesNotAnswer();
    void aFileSizeLimitFailsTheRun();
    void aClosedOutputEndsNothingHalfDone();
    void killedLeavesNoPartialCopy();
    void ctrlCDuringTheFlushOfASlowDisk();
    void realFaults_data();
    void realFaults();
    void undoAndItsDryRun_data();
    void undoAndItsDryRun();
    void gatheringAgainAndTheHistory();
    void undoAnotherUsersGathering();
    void aCopyTheUserCannotReadStopsTheUndo();
    void aGatheringWithoutAJournalExitsOne();

private:
    // Runs sorvind-cli in the temporary root; out and err, when given, are
    // the files its standard output and standard error write to instead.
    Result run(const QStringList& args, const QString& out = {}, const QString& err = {},
               const QStringList& environment = {});
    QString binary() const;
    // Starts a run whose second copy takes a while (a large file) and
    // returns once its first copy is in OUT, with the run still going (or at
    // once, when not waitForFirstCopy). The program's temporary folder is
    // tempDir(), and it dumps no core. before runs in the program's process
    // before it starts (to set limits or ignore signals).
    void startSlowRun(QProcess& process, bool waitForFirstCopy = true,
                      std::function<void()> before = {});
    QString tempDir() const {
        return path("tmp");
    }
    // The command that runs sorvind-cli as the user nobody (setpriv), with
    // the tree and A open to that user and XDG_STATE_HOME a folder of theirs.
    QStringList asNobody();
    QString path(const QString& name) const {
        return tmp_->path(name);
    }
    // Every file and folder under the temporary root.
    testsupport::TreeSnapshot snapshot() const {
        return testsupport::TreeSnapshot(tmp_->path());
    }

    std::unique_ptr<testsupport::TempTree> tmp_;
    std::unique_ptr<QTemporaryDir> cache_;
    std::unique_ptr<QTemporaryDir> state_;  // XDG_STATE_HOME, apart from the tree
};

void TestCli::init() {
    tmp_ = std::make_unique<testsupport::TempTree>();
    // The digests a run keeps, each test's own, apart from the files it
    // snapshots.
    cache_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_->path()));
    // Each test's journals of its own, outside the tree the tests compare.
    state_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", QFile::encodeName(state_->path()));
}

QString TestCli::binary() const {
#ifdef Q_OS_WIN
    const QString bin =
        qEnvironmentVariable("SORVIND_TEST_BIN") + QStringLiteral("/cli/sorvind-cli.exe");
#else
    const QString bin =
        qEnvironmentVariable("SORVIND_TEST_BIN") + QStringLiteral("/cli/sorvind-cli");
#endif
    if (!QFileInfo(bin).isExecutable()) {
        qFatal("no sorvind-cli at %s", qPrintable(bin));
    }
    return bin;
}

Result TestCli::run(const QStringList& args, const QString& out, const QString& err,
                    const QStringList& environment) {
    QProcess process;
    process.setWorkingDirectory(tmp_->path());
    if (!environment.isEmpty()) {
        QProcessEnvironment changed = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment) {
            changed.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        }
        process.setProcessEnvironment(changed);
    }
    if (!out.isEmpty()) {
        process.setStandardOutputFile(out);
    }
    if (!err.isEmpty()) {
        process.setStandardErrorFile(err);
    }
    if (args.value(0) == QLatin1String("setpriv")) {
        process.start(args.first(), args.mid(1));
    } else {
        process.start(binary(), args);
    }
#ifdef Q_OS_WIN
    // Wine, on a loaded machine, now and then fails to make a process
    // (CreateProcess: "Internal error"). The program never ran: it is started
    // again, a few times at most.
    for (int again = 0;
         again < 3 && !process.waitForStarted(60000) && process.error() == QProcess::FailedToStart;
         ++again) {
        qWarning("starting sorvind-cli again: %s", qPrintable(process.errorString()));
        process.start(binary(), args);
    }
#endif
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        qFatal("sorvind-cli %s did not finish: %s (exit code %d, exit status %d)\n%s",
               qPrintable(args.join(u' ')), qPrintable(process.errorString()), process.exitCode(),
               int(process.exitStatus()), process.readAllStandardError().constData());
    }
    return {process.exitCode(), testsupport::consoleText(process.readAllStandardOutput()),
            testsupport::consoleText(process.readAllStandardError())};
}

void TestCli::badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");

    QTest::newRow("no output") << QStringList{"--maps", "harbor", "A"} << "--output";
    QTest::newRow("empty output") << QStringList{"--maps", "harbor", "--output", "", "A"}
                                  << "--output";
    QTest::newRow("no folder") << QStringList{"--maps", "harbor", "--output", "OUT"} << "DIR";
    QTest::newRow("no maps") << QStringList{"--output", "OUT", "A"} << "--maps";
    QTest::newRow("only commas") << QStringList{"--maps", ",,", "--output", "OUT", "A"} << "--maps";
    QTest::newRow("maps and map file")
        << QStringList{"--maps", "harbor", "--map-file", "m.dat", "--output", "OUT", "A"}
        << "either";
    QTest::newRow("unknown filter")
        << QStringList{"--maps", "harbor", "--filter", "png", "--output", "OUT", "A"} << "png";
    QTest::newRow("unknown option") << QStringList{"--colour", "--output", "OUT", "A"} << "colour";
    // Map names the hand-off file could not carry are refused before anything is read.
    QTest::newRow("map name with a line break")
        << QStringList{"--maps", "harbor,mi\nll", "--output", "OUT", "A"}
        << "The map name \"mi\\nll\" cannot be used: it holds a line break.";
    QTest::newRow("map name with a CR")
        << QStringList{"--maps", "harbor\r", "--output", "OUT", "A"} << "\"harbor\\r\"";
    QTest::newRow("map name with a tab")
        << QStringList{"--maps", "mi\tll", "--output", "OUT", "A"} << "it holds a tab.";
    QTest::newRow("undo without a folder") << QStringList{"--undo"} << "one output folder";
    QTest::newRow("undo of two folders")
        << QStringList{"--undo", "OUT", "A"} << "one output folder";
    QTest::newRow("undo with maps")
        << QStringList{"--undo", "--maps", "harbor", "OUT"} << "not --maps";
    QTest::newRow("undo numbering on")
        << QStringList{"--undo", "--continue", "OUT"} << "not --continue";
    QTest::newRow("verify and not")
        << QStringList{"--maps", "harbor", "--verify", "--no-verify", "--output", "OUT", "A"}
        << "either --verify or --no-verify";
    QTest::newRow("undo verifying") << QStringList{"--undo", "--verify", "OUT"} << "not --verify";
    QTest::newRow("again with maps")
        << QStringList{"--again", "--maps", "harbor", "OUT"} << "not --maps";
    QTest::newRow("again of two folders")
        << QStringList{"--again", "OUT", "A"} << "one output folder";
    QTest::newRow("history with a dry run")
        << QStringList{"--history", "--dry-run", "OUT"} << "not --dry-run";
    QTest::newRow("undo again") << QStringList{"--undo", "--again", "OUT"} << "not --again";
    QTest::newRow("map name with an escape")
        << QStringList{"--maps", "\x1b[2Jmill", "--output", "OUT", "A"}
        << "the control character \\x1b";
}

void TestCli::badArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    const auto before = snapshot();

    const Result r = run(args);

    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(error), qPrintable(r.err));
    QVERIFY2(r.err.contains("--help"), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QCOMPARE(before.changes(), QString());
    QVERIFY(!QFileInfo::exists(path("OUT")));
}

void TestCli::help() {
    const Result r = run({"--help"});
    QCOMPARE(r.exitCode, 0);
    for (const char* part :
         {"Usage:", "--maps", "--map-file", "--output", "--filter", "--dry-run", "--undo",
          "--verify", "--no-verify", "DIR", "Example:", "Exit codes:"}) {
        QVERIFY2(r.out.contains(QLatin1String(part)), part);
    }
    // Where a window's hand-off file is on this system.
    QVERIFY2(r.out.contains(kHandOffPlace), qPrintable(r.out));
}

// On a German desktop each line of the command line is one German sentence
// (the catalog holds each whole; German puts "nicht" after the object), and
// a count agrees with its verb. %1 is the temporary root, and every / is a
// separator of a path; a line ending in "..." is compared up to there (the
// system's reason follows).
void TestCli::germanSentences_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    QTest::newRow("the output is a source folder")
        << QStringList{"--maps", "harbor", "--output", "A", "A"} << 1
        << "sorvind-cli: kann nicht nach A/ sammeln: er ist zugleich einer der Ordner, aus denen "
           "gesammelt wird: %1/A\n";
    QTest::newRow("no folder above the output folder")
        << QStringList{"--maps", "harbor", "--output", "missing/OUT", "A"} << 1
        << "sorvind-cli: kann den Ausgabeordner missing/OUT nicht anlegen: ...";
    QTest::newRow("a map file that is not there")
        << QStringList{"--map-file", "none.dat", "--output", "OUT", "A"} << 1
        << "sorvind-cli: kann die Kartenliste %1/none.dat nicht lesen: die Datei ist nicht "
           "vorhanden\n";
    QTest::newRow("a folder given twice")
        << QStringList{"--maps", "harbor", "--output", "OUT", "A", "A"} << 2
        << "sorvind-cli: kann aus dem Ordner A nicht zweimal sammeln: er ist zweimal "
           "angegeben\n„sorvind-cli --help“ gibt weitere Auskunft.\n";
    QTest::newRow("nothing to take back")
        << QStringList{"--undo", "OUT"} << 1
        << "sorvind-cli: kann den letzten Sammellauf nach %1/OUT nicht zurücknehmen: es gibt "
           "keinen\n";
    QTest::newRow("one of two would be copied")
        << QStringList{"--dry-run", "--maps", "harbor", "--output", "OUT", "A"} << 0
        << "Probelauf: 1 von 2 Dateien würde nach OUT/ kopiert; nichts wurde geändert.\n";
}

void TestCli::germanSentences() {
#ifdef Q_OS_WIN
    // A program on Windows speaks the user's language, which no variable of
    // its environment sets; under Wine it is the locale Wine started with.
    if (QLocale::system().language() != QLocale::German) {
        QSKIP(
            "the user's language is not German here; test_cli_german runs this case under "
            "a German locale");
    }
#endif
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    tmp_->makeFiles("A", {"harbor0001.jpg", "mill0001.jpg"});

    const Result r = run(args, {}, {}, {"LC_ALL=de_DE.UTF-8", "LANGUAGE=de"});

    QCOMPARE(r.exitCode, exitCode);
    QString expected = err;
    expected.replace(QLatin1String("%1"), QDir(tmp_->path()).absolutePath());
    expected = shown(expected);
    if (expected.endsWith(QLatin1String("..."))) {
        QVERIFY2(r.err.startsWith(expected.chopped(3)), qPrintable(r.err));
    } else {
        QCOMPARE(r.err, expected);
    }
    // The direction of --help: into the output folder; and where a window's
    // hand-off file is.
    const QString help = run({"--help"}, {}, {}, {"LC_ALL=de_DE.UTF-8"}).out;
    QVERIFY2(help.contains("in den Ausgabeordner"), qPrintable(help));
    QVERIFY2(help.contains(kHandOffPlace), qPrintable(help));
}

// What the table above cannot reach: no German line of the command line's
// own begins "kann nicht" followed by its object.
void TestCli::germanCatalogPutsNichtAfterTheObject() {
    QFile catalog(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../translations/sorvind_de.ts"));
    QVERIFY(catalog.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(catalog.readAll());
    static const QRegularExpression message(
        QStringLiteral("<source>cannot [^<]*</source>\\s*<translation>([^<]*)</translation>"));
    static const QRegularExpression wrongOrder(
        QStringLiteral("^kann nicht (den|die|das|dem|der|des|ein|eine|einen|einem|einer|sein|seine|"
                       "seinen|ihr|ihre|ihren)\\b"));
    int seen = 0;
    for (const QRegularExpressionMatch& m : message.globalMatch(text)) {
        ++seen;
        QVERIFY2(!wrongOrder.match(m.captured(1)).hasMatch(), qPrintable(m.captured(1)));
    }
    QVERIFY(seen > 10);
}

void TestCli::textOptions_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("printed");

    QTest::newRow("-h") << "-h"
                        << "--dry-run";
    QTest::newRow("--help-all") << "--help-all"
                                << "--dry-run";
    QTest::newRow("--version") << "--version"
                               << "sorvind-cli " SORVIND_VERSION "\n";
    QTest::newRow("-v") << "-v"
                        << "sorvind-cli " SORVIND_VERSION "\n";
}

// Every option that --help lists is answered, and needs no folder or maps.
void TestCli::textOptions() {
    QFETCH(QString, option);
    QFETCH(QString, printed);
    const Result r = run({option});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(printed), qPrintable(r.out + r.err));
}

void TestCli::workedExample() {
    tmp_->makeFiles("A", {"harbor0003.jpg", "harbor0007.jpg"});
    tmp_->makeFiles("B", {"harbor0003.jpg", "mill0001.jpg"});
    const auto sources = snapshot();

    const Result r = run({"--maps", "harbor", "--output", "OUT", "A", "B"});
    const QString changes = sources.changes();

    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, "3/4 files renamed successfully and copied to: " + shown("OUT/") + "\n");
    QCOMPARE(r.err, QString());
    QCOMPARE(testsupport::filesIn(path("OUT")),
             (QStringList{"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"}));
    QCOMPARE(testsupport::readFile(path("OUT/harbor0000.jpg")), QByteArray("A/harbor0003.jpg"));
    QCOMPARE(testsupport::readFile(path("OUT/harbor0001.jpg")), QByteArray("A/harbor0007.jpg"));
    QCOMPARE(testsupport::readFile(path("OUT/harbor0002.jpg")), QByteArray("B/harbor0003.jpg"));
    QCOMPARE(changes, QStringLiteral("added OUT/\nadded OUT/harbor0000.jpg\n"
                                     "added OUT/harbor0001.jpg\nadded OUT/harbor0002.jpg"));

    // All selected files of the maps given: the full report.
    const Result all = run({"--maps", "mill,harbor", "--output", "ALL", "B"});
    QCOMPARE(all.exitCode, 0);
    QCOMPARE(all.out, "2 files renamed successfully and copied to: " + shown("ALL/") + "\n");
    QCOMPARE(testsupport::filesIn(path("ALL")), (QStringList{"harbor0000.jpg", "mill0000.jpg"}));
}

void TestCli::mapFile() {
    // Names are exact, blanks included, and the count decides how many are
    // read. Windows holds no two names that differ in case alone: there the
    // shot left out is one the blank in "mill 2 " keeps out.
    const QString leftOut = testsupport::kPosix ? "Harbor0001.jpg" : "mill 20001.jpg";
    tmp_->makeFiles("A", {leftOut, "harbor0001.jpg", "mill 2 0001.jpg"});
    core::writeMapList(path("maps.dat"), {"mill 2 ", "harbor"});
    const auto before = testsupport::readFile(path("maps.dat"));

    const Result r = run({"--map-file", "maps.dat", "--output", "OUT", "A"});

    QCOMPARE(r.exitCode, 0);
    QCOMPARE(testsupport::filesIn(path("OUT")), (QStringList{"harbor0000.jpg", "mill 2 0000.jpg"}));
    QCOMPARE(r.out, "2/3 files renamed successfully and copied to: " + shown("OUT/") + "\n");
    QCOMPARE(testsupport::readFile(path("maps.dat")), before);

    const Result missing = run({"--map-file", "none.dat", "--output", "OUT2", "A"});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains("none.dat"), qPrintable(missing.err));
    QVERIFY(!QFileInfo::exists(path("OUT2")));
}

void TestCli::mapFileLineEndsAndLimits_data() {
    QTest::addColumn<QString>("file");      // relative to the temporary root, or absolute
    QTest::addColumn<QByteArray>("bytes");  // written to file unless null
    QTest::addColumn<QString>("error");     // empty: the run completes

    QTest::newRow("CR LF") << "m.dat" << QByteArray(" 2 \r\nharbor\r\nmill\r\n") << "";
    QTest::newRow("LF only") << "m.dat" << QByteArray(" 2 \nharbor\nmill\n") << "";
    QTest::newRow("CR only") << "m.dat" << QByteArray(" 2 \rharbor\rmill\r") << "";
    QTest::newRow("NUL in the first line")
        << "m.dat" << QByteArrayLiteral(" 2\0 \r\nharbor\r\nmill\r\n")
        << "its first line \" 2\\0 \" holds no count of map names\n";
    QTest::newRow("a line too long")
        << "m.dat" << QByteArray(" 1 \r\n") + QByteArray(100 * 1024, 'h') + "\r\n"
        << "line 2 is longer than 64 KiB";
#ifdef Q_OS_UNIX
    QTest::newRow("/dev/zero") << "/dev/zero" << QByteArray() << "line 1 is longer than 64 KiB";
    // (a pipe is made for the name "pipe", outside the tree the snapshot reads)
    QTest::newRow("a pipe no program writes to")
        << "pipe" << QByteArray() << "it is a pipe no program wrote to within 5 seconds";
#endif
}

void TestCli::mapFileLineEndsAndLimits() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    tmp_->makeFiles("A", {"harbor0001.jpg", "mill0001.jpg", "dock0001.jpg"});
    if (!bytes.isNull()) {
        QFile out(path(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }
#ifdef Q_OS_UNIX
    const QTemporaryDir pipeFolder;
    if (file == QLatin1String("pipe")) {
        file = pipeFolder.filePath(file);
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    }
#endif
    const auto before = snapshot();

    const Result r = run({"--map-file", file, "--output", "OUT", "A"});

    QCOMPARE(before.changes(),
             error.isEmpty()
                 ? QStringLiteral("added OUT/\nadded OUT/harbor0000.jpg\nadded OUT/mill0000.jpg")
                 : QString());
    if (error.isEmpty()) {
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(testsupport::filesIn(path("OUT")),
                 (QStringList{"harbor0000.jpg", "mill0000.jpg"}));
        return;
    }
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(error), qPrintable(r.err));
    QVERIFY(!r.err.contains(QChar::Null));
    QVERIFY(!QFileInfo::exists(path("OUT")));
}

#ifdef Q_OS_UNIX
// Ctrl+C while the map file is a pipe no program writes to ends the program
// at once, saying so.
void TestCli::aPipeWithoutWriterGivesWayToCtrlC() {
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    QProcess process;
    process.setWorkingDirectory(tmp_->path());
    process.start(binary(), {"--map-file", "pipe", "--output", "OUT", "A"});
    QVERIFY(process.waitForStarted());
    QThread::msleep(500);
    QElapsedTimer ending;
    ending.start();
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(30000));

    QVERIFY2(ending.elapsed() < 1000, qPrintable(QString::number(ending.elapsed())));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGINT);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.contains("interrupted"), qPrintable(err));
    QVERIFY(!QFileInfo::exists(path("OUT")));
}
#endif

void TestCli::filterTakesOneType_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("report");
    QTest::newRow("both") << "both" << QStringList{"harbor0000.bmp", "harbor0001.jpg"} << "2 files";
    QTest::newRow("bmp") << "bmp" << QStringList{"harbor0000.bmp"} << "1 file";
    QTest::newRow("jpg") << "jpg" << QStringList{"harbor0000.jpg"} << "1 file";
}

void TestCli::filterTakesOneType() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QFETCH(QString, report);
    tmp_->makeFiles("A", {"harbor0001.bmp", "harbor0002.jpg", "harbor0003.png"});

    const Result r = run({"--maps", "harbor", "--filter", filter, "--output", "OUT", "A"});

    QCOMPARE(r.exitCode, 0);
    QCOMPARE(testsupport::filesIn(path("OUT")), expected);
    QVERIFY2(r.out.startsWith(report + " renamed successfully"), qPrintable(r.out));
}

void TestCli::outputIsASourceFolder() {
    tmp_->makeFiles("A", {"harbor0001.jpg", "harbor0002.jpg"});
    tmp_->makeFiles("B", {"harbor0003.jpg"});
    const auto sources = snapshot();

    const Result r = run({"--maps", "harbor", "--output", "B", "A", "B"});

    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    // The real reason, on one line of its own: none of the window's words.
    QCOMPARE(r.err, "sorvind-cli: cannot gather into " + shown("B/") +
                        ": it is also one of the folders to gather from: " +
                        shown(QDir(path("B")).absolutePath()) + "\n");
    // Refused before anything was copied: no source folder was written.
    QCOMPARE(sources.changes(), QString());
}

void TestCli::missingFolder() {
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    const Result r = run({"--maps", "harbor", "--output", "OUT", "A", "gone"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("gone"), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(path("OUT")));
}

void TestCli::shortNameFailsBeforeAnyCopy() {
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    tmp_->makeFiles("B", {"a.jpg"});

    const Result dry = run({"--maps", "harbor", "--dry-run", "--output", "OUT", "A", "B"});
    QCOMPARE(dry.exitCode, 1);
    QVERIFY2(dry.err.contains("a.jpg"), qPrintable(dry.err));
    QCOMPARE(dry.out, QString());

    const Result r = run({"--maps", "harbor", "--output", "OUT", "A", "B"});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "sorvind-cli: cannot gather into " + shown("OUT/") +
                        ": the file \"a.jpg\" in the folder " +
                        shown(QDir(path("B")).absolutePath()) +
                        " is too short to hold a map name and number\n");
    QCOMPARE(testsupport::filesIn(path("OUT")), QStringList{});
}

// Every refusal is made once and told in each front end's words: the window
// (the run as the Rename button makes it) shows it in an error box, the
// command line as one line, "cannot ...: why", the real reason first and none
// of the window's advice; a dry run refuses in the same words. Files are
// "folder/name"; folders and OUT lie in the temporary root, whose path stands
// for %1 in the line, and every / in a line is a separator of a path; a map
// file of "-" is none, so --maps harbor is given.
void TestCli::refusalsInEachFrontEndsWords_data() {
    using Reason = core::Refusal::Reason;
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("mapFile");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("dirs");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("line");

    const QByteArray none("-");
    QTest::newRow("no screenshots")
        << QStringList{"A/notes.txt"} << none << "OUT" << QStringList{"A"} << int(Reason::NoFiles)
        << "cannot gather: the folders given hold no file of the chosen type";
    QTest::newRow("no map names") << QStringList{"A/harbor0001.jpg"} << QByteArray(" 0 \r\n")
                                  << "OUT" << QStringList{"A"} << int(Reason::NoMaps)
                                  << "cannot gather: the map list names no map";
    QTest::newRow("a map file without its count")
        << QStringList{"A/harbor0001.jpg"} << QByteArray("harbor\r\n") << "OUT" << QStringList{"A"}
        << int(Reason::MapList)
        << "cannot read the map list %1/maps.dat: its first line \"harbor\" holds no count of "
           "map names";
    QTest::newRow("a name too short")
        << QStringList{"A/harbor0001.jpg", "B/a.jpg"} << none << "OUT" << QStringList{"A", "B"}
        << int(Reason::Check)
        << "cannot gather into %1/OUT/: the file \"a.jpg\" in the folder %1/B is too short to "
           "hold a map name and number";
    QTest::newRow("the output is a source folder")
        << QStringList{"A/harbor0001.jpg", "B/mill0001.jpg"} << none << "B" << QStringList{"A", "B"}
        << int(Reason::Check)
        << "cannot gather into %1/B/: it is also one of the folders to gather from: %1/B";
    QTest::newRow("a file in the output folder's place")
        << QStringList{"A/harbor0001.jpg", "B/OUT"} << none << "B/OUT" << QStringList{"A"}
        << int(Reason::OutputFolder)
        << "cannot make the output folder %1/B/OUT: a file of that name is in the way";
    QTest::newRow("no folder above the output folder")
        << QStringList{"A/harbor0001.jpg"} << none << "missing/OUT" << QStringList{"A"}
        << int(Reason::OutputFolder)
        << "cannot make the output folder %1/missing/OUT: No such file or directory";
}

void TestCli::refusalsInEachFrontEndsWords() {
    QFETCH(QStringList, files);
    QFETCH(QByteArray, mapFile);
    QFETCH(QString, output);
    QFETCH(QStringList, dirs);
    QFETCH(int, reason);
    QFETCH(QString, line);

    for (const QString& file : files) {
        testsupport::writeFile(path(file), file.toUtf8());
    }
    const QString handOff = path("maps.dat");
    if (mapFile == "-") {
        core::writeMapList(handOff, {"harbor"});
    } else {
        testsupport::writeFile(handOff, mapFile);
    }
    const QString out = path(output);

    // The window's run: each folder selected as Select does.
    testsupport::FakeWindow window;
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    core::Selection selection;
    for (const QString& dir : dirs) {
        window.setBrowserPath(path(dir));
        selection.select(window, dialogs);
    }
    selection.OutputPath = out;
    const core::GatheringReport report =
        core::gather(core::requestOf(selection, handOff), window, dialogs, desktop);
    QCOMPARE(report.outcome, core::GatheringReport::Outcome::Refused);
    QCOMPARE(int(report.refusal), reason);
    QCOMPARE(dialogs.boxes().size(), 1);
    const testsupport::ScriptedDialogs::Box box = dialogs.boxes().first();
    QCOMPARE(box.what, platform::BoxKind::Error);
    QCOMPARE(box.title, QStringLiteral("Error!"));

    const QString expected = "sorvind-cli: " + shown(line.arg(tmp_->path())) + u'\n';
    QVERIFY(!expected.contains("Set mapnames") && !expected.contains("Error!"));
    QStringList args{"--map-file", handOff, "--output", out};
    for (const QString& dir : dirs) {
        args.append(path(dir));
    }
    const auto before = snapshot();
    for (const QStringList& mode : {QStringList{}, QStringList{"--dry-run"}}) {
        const Result r = run(mode + args);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, expected);
        QCOMPARE(r.out, QString());
        QCOMPARE(before.changes(), QString());
    }
}

void TestCli::dryRunTouchesNothing() {
    tmp_->makeFiles("A", {"harbor0003.jpg", "harbor0007.bmp", "mill0001.jpg"});
    tmp_->makeFiles("B", {"harbor0003.jpg", "mill0001.jpg", "quay0001.jpg"});
    const auto before = snapshot();
    const QStringList args{"--maps", "mill,harbor", "--output", "OUT", "A", "B"};

    const Result dry = run(QStringList{"--dry-run"} + args);

    QCOMPARE(dry.exitCode, 0);
    QCOMPARE(before.changes(), QString());
    QVERIFY(!QFileInfo::exists(path("OUT")));
    const QString a = QDir(path("A")).absolutePath();
    const QString b = QDir(path("B")).absolutePath();
    const QStringList plan = dry.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(plan, (QStringList{
                       shown(a + "/harbor0003.jpg -> OUT/harbor0000.jpg"),
                       shown(a + "/harbor0007.bmp -> OUT/harbor0001.bmp"),
                       shown(a + "/mill0001.jpg -> OUT/mill0000.jpg"),
                       shown(b + "/harbor0003.jpg -> OUT/harbor0002.jpg"),
                       shown(b + "/mill0001.jpg -> OUT/mill0001.jpg"),
                   }));
    QVERIFY2(dry.err.contains("5 of 6"), qPrintable(dry.err));

    // The real run then makes exactly the planned files, each from its source.
    const Result r = run(args);
    QCOMPARE(r.exitCode, 0);
    QStringList made;
    for (const QString& line : plan) {
        const QString source = line.section(QStringLiteral(" -> "), 0, 0);
        const QString target = line.section(QStringLiteral(" -> "), 1);
        QCOMPARE(testsupport::readFile(path(target)), testsupport::readFile(source));
        made.append(QFileInfo(target).fileName());
    }
    made.sort();
    QCOMPARE(testsupport::filesIn(path("OUT")), made);
}

// A name's control characters never reach the terminal raw: an escape
// sequence cannot clear the screen, a newline cannot split a line of the plan
// or of an error.
void TestCli::namesReachTheTerminalEscaped() {
#ifndef Q_OS_UNIX
    QSKIP("Windows allows no control characters in a file name");
#else
    const QString clears = QStringLiteral("A\x1b[2J");
    const QString splits = QStringLiteral("B\nX");
    tmp_->makeFiles(clears, {"harbor0001.jpg"});
    tmp_->makeFiles(splits, {"harbor0001.jpg"});
    const QStringList args{"--maps", "harbor", "--output", "OUT", clears, splits};

    const Result dry = run(QStringList{"--dry-run"} + args);

    QCOMPARE(dry.exitCode, 0);
    const QStringList plan = dry.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(plan, (QStringList{
                       QDir(path(clears)).absolutePath().replace(u'\x1b', "\\x1b") +
                           "/harbor0001.jpg -> OUT/harbor0000.jpg",
                       QDir(path(splits)).absolutePath().replace(u'\n', "\\n") +
                           "/harbor0001.jpg -> OUT/harbor0001.jpg",
                   }));

    // An output folder that cannot be made is named on one line.
    tmp_->makeFiles({splits + "/OUT"});
    const Result r = run({"--maps", "harbor", "--output", splits + "/OUT", clears});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("B\\nX/OUT"), qPrintable(r.err));
    QVERIFY2(!r.err.contains(u'\x1b') && r.err.count(u'\n') == 1, qPrintable(r.err));
#endif
}

// A plan far longer than one write: every line arrives, in the plan's order,
// before the summary; to a full disk the program still exits 1 and says why
// once.
void TestCli::aLongPlanArrivesWholeAndInOrder() {
    constexpr int kPerFolder = 3000;
    QStringList names;
    for (int i = 0; i < kPerFolder; ++i) {
        names.append(QStringLiteral("harbor%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    }
    tmp_->makeFiles("A", names);
    tmp_->makeFiles("B", names);
    const QStringList args{"--dry-run", "--maps", "harbor", "--output", "OUT", "A", "B"};

    const Result dry = run(args);

    QCOMPARE(dry.exitCode, 0);
    QVERIFY(dry.out.endsWith(u'\n'));
    const QStringList lines = dry.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2 * kPerFolder);
    for (int i = 0; i < lines.size(); ++i) {
        const QString folder = QDir(path(i < kPerFolder ? "A" : "B")).absolutePath();
        const QString expected =
            shown(folder + u'/' + names.at(i % kPerFolder) +
                  QStringLiteral(" -> OUT/harbor%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QCOMPARE(lines.at(i), expected);
    }
    QCOMPARE(dry.err, "Dry run: 6000 of 6000 files would be copied to " + shown("OUT/") +
                          "; nothing was changed.\n");

    const QString full = QStringLiteral("/dev/full");
    if (!QFileInfo(full).isWritable()) {
        QSKIP("no /dev/full here");
    }
    const Result toFull = run(args, full);
    QCOMPARE(toFull.exitCode, 1);
    QCOMPARE(toFull.err, QStringLiteral("Dry run: 6000 of 6000 files would be copied to OUT/; "
                                        "nothing was changed.\n"
                                        "sorvind-cli: cannot write to standard output: "
                                        "No space left on device\n"));
}

// Output that cannot be written (a full disk; /dev/full fails every write
// with ENOSPC) makes the program exit 1. The run itself ends as it would: a
// completed one keeps its copies, a refused one leaves nothing.
void TestCli::writeErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("fullStdout");  // else standard error
    QTest::addColumn<QString>("changes");  // of the temporary root
    QTest::addColumn<QString>("err");      // part of standard error, when it is read

    const QString noSpace =
        "sorvind-cli: cannot write to standard output: "
        "No space left on device\n";
    QTest::newRow("dry run, its plan to a full disk")
        << QStringList{"--dry-run", "--maps", "harbor", "--output", "OUT", "A"} << true << QString()
        << "Dry run: 1 of 2 files would be copied to OUT/; nothing was changed.\n" + noSpace;
    QTest::newRow("run, its report to a full disk: copies kept")
        << QStringList{"--maps", "harbor", "--output", "OUT", "A"} << true
        << "added OUT/\nadded OUT/harbor0000.jpg" << noSpace;
    QTest::newRow("help to a full disk") << QStringList{"--help"} << true << QString() << noSpace;
    QTest::newRow("refusal to a full disk: nothing made")
        << QStringList{"--maps", "harbor", "--output", "OUT", "A", "SHORT"} << false << QString()
        << QString();
    QTest::newRow("nothing to copy, said to a full disk")
        << QStringList{"--dry-run", "--maps", "quay", "--output", "OUT", "A"} << false << QString()
        << QString();
}

void TestCli::writeErrors() {
    QFETCH(QStringList, args);
    QFETCH(bool, fullStdout);
    QFETCH(QString, changes);
    QFETCH(QString, err);
    const QString full = QStringLiteral("/dev/full");
    if (!QFileInfo(full).isWritable()) {
        QSKIP("no /dev/full here");
    }
    tmp_->makeFiles("A", {"harbor0001.jpg", "mill0001.jpg"});
    tmp_->makeFiles("SHORT", {"a.jpg"});  // too short for a screenshot name: refused
    const auto before = snapshot();

    const Result r = fullStdout ? run(args, full) : run(args, QString(), full);

    QCOMPARE(r.exitCode, 1);
    QCOMPARE(before.changes(), changes);
    if (fullStdout) {
        QCOMPARE(r.err, err);
    }
}

void TestCli::nothingCopiedIsSaid() {
    tmp_->makeFiles("A", {"harbor0001.jpg", "mill0001.jpg"});

    const Result r = run({"--maps", "harbour,mill", "--output", "OUT", "A"});

    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains("no screenshot of map harbour in the selected folders"),
             qPrintable(r.err));
    const Result none = run({"--maps", "harbour", "--output", "NONE", "A"});
    QCOMPARE(none.exitCode, 3);
    QCOMPARE(none.out,
             "No shot of the chosen maps was found in the selected folders. Nothing was "
             "copied, and " +
                 shown("NONE/") + " was not made.\n");
    QVERIFY2(none.err.contains("no screenshot of map harbour"), qPrintable(none.err));
    QVERIFY(!QFileInfo::exists(path("NONE")));  // never made
    QVERIFY(QFileInfo(path("A")).isDir());
    QDir().mkdir(path("KEPT"));
    const Result kept = run({"--maps", "harbour", "--output", "KEPT", "A"});
    QCOMPARE(kept.exitCode, 3);
    QCOMPARE(kept.out, "0/2 files renamed successfully and copied to: " + shown("KEPT/") + "\n");
    QVERIFY(QFileInfo(path("KEPT")).isDir());  // the user's own stays
    const Result dry = run({"--dry-run", "--maps", "harbour", "--output", "NONE2", "A"});
    QCOMPARE(dry.exitCode, 3);
    QVERIFY(!QFileInfo::exists(path("NONE2")));
}

// A second gathering into the same folder: nothing new, so nothing copied
// (exit 3), as the dry run foretells. With a new shot since, the run is
// refused unless --continue numbers it on.
void TestCli::secondRunIntoTheSameFolder() {
    tmp_->makeFiles("A", {"harbor0001.jpg", "harbor0002.jpg"});
    const QStringList args{"--maps", "harbor", "--output", "OUT", "A"};
    QCOMPARE(run(args).exitCode, 0);
    auto before = snapshot();

    const QString told = "All 2 chosen shots are already in the collection " + shown("OUT/") +
                         "; nothing was copied.\n";
    for (const QStringList& again :
         {args, QStringList{"--dry-run"} + args, QStringList{"--continue"} + args}) {
        const Result r = run(again);
        QCOMPARE(r.exitCode, 3);
        QVERIFY2(r.out.endsWith(told), qPrintable(r.out));
        QCOMPARE(before.changes(), QString());
    }

    tmp_->makeFiles("A", {"harbor0003.jpg"});
    before = snapshot();
    const Result dry = run(QStringList{"--dry-run"} + args);
    const Result refused = run(args);
    for (const Result& r : {dry, refused}) {
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, "sorvind-cli: cannot gather into " + shown("OUT/") +
                            ": it already holds shots of the chosen maps (2 of the names this run "
                            "would give are taken)\n"
                            "2 of the 3 chosen shots are already in the collection and are left "
                            "out; number the other one on after the shots already there (harbor "
                            "from 0002)?\n"
                            "Give --continue to number them on.\n");
    }
    QCOMPARE(before.changes(), QString());

    // The dry run and the run count alike: what is new, and what is there;
    // a shot of a map not chosen counts in neither.
    tmp_->makeFiles("A", {"mill0001.jpg"});
    const Result plan = run(QStringList{"--dry-run", "--continue"} + args);
    QCOMPARE(plan.exitCode, 0);
    QVERIFY2(plan.err.endsWith("Dry run: 1 new shot would be copied to " + shown("OUT/") +
                               "; 2 already in the collection would be left out; nothing was "
                               "changed.\n"),
             qPrintable(plan.err));
    const Result on = run(QStringList{"--continue"} + args);
    QCOMPARE(on.exitCode, 0);
    QCOMPARE(on.out, "1 new shot copied to " + shown("OUT/") +
                         "; 2 already in the collection were left out.\n");
    QCOMPARE(testsupport::filesIn(path("OUT")),
             (QStringList{"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"}));
    QCOMPARE(testsupport::readFile(path("OUT/harbor0002.jpg")), QByteArray("A/harbor0003.jpg"));
}

void TestCli::gatheringIntoACollection_data() {
    testsupport::collections::addColumns();
    testsupport::collections::addRows();
}

// Each case of the table through sorvind-cli: the dry run without --continue
// (the question, or why nothing would be copied), the dry run with it (each
// shot left out and the copy it matches), then the run.
void TestCli::gatheringIntoACollection() {
    namespace cases = testsupport::collections;
    const auto [collection, sources, changed, question, leftOut, added, told] = cases::fetch();

    const QString root = QDir(tmp_->path()).absolutePath();
    const QString out = root + "/OUT";
    QStringList args{"--maps", cases::kMaps.join(u','), "--output", out};
    for (const QString& folder : cases::make(root, collection, sources)) {
        args.append(root + u'/' + folder);
    }
    if (!changed.isEmpty()) {
        QCOMPARE(run(args).exitCode, 1);  // reads the files, not numbering on
        cases::change(root, changed);
    }
    const testsupport::TreeSnapshot before(root);
    const testsupport::TreeSnapshot outBefore(out);
    const QString toldHere = told.arg(shown(out + u'/')) + u'\n';

    const Result asked = run(QStringList{"--dry-run"} + args);
    if (!question.isEmpty()) {
        QCOMPARE(asked.exitCode, 1);
        QVERIFY2(asked.err.contains(u'\n' + question + u'\n'), qPrintable(asked.err));
    }
    const Result dry = run(QStringList{"--dry-run", "--continue"} + args);
    QCOMPARE(dry.exitCode, added.isEmpty() ? 3 : 0);
    const QStringList lines = dry.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& shot : leftOut) {
        QVERIFY2(lines.contains(shown(cases::leftOutLine(root, shot))), qPrintable(dry.out));
    }
    QCOMPARE(lines.filter(QStringLiteral(" -> ")).size(), added.size());
    QCOMPARE(before.changes(), QString());

    const Result r = run(QStringList{"--continue"} + args);
    QCOMPARE(r.exitCode, added.isEmpty() ? 3 : 0);
    QVERIFY2(r.out.endsWith(toldHere), qPrintable(r.out));
    for (const QString& map : cases::kMaps) {
        // A map whose every shot is there already matched all the same.
        const bool selected = !sources.filter(u'/' + map).isEmpty();
        const bool saidNone = r.err.contains("no screenshot of map " + map + u' ');
        QVERIFY2(selected ? !saidNone : saidNone || added.isEmpty(), qPrintable(r.err));
    }
    QCOMPARE(outBefore.changes(), cases::additions(added));
    for (const QString& copy : added) {
        QCOMPARE(testsupport::readFile(out + u'/' + cases::nameOf(copy)), cases::bytesOf(copy));
    }
    for (const QString& shot : sources) {
        QCOMPARE(testsupport::readFile(root + u'/' + cases::nameOf(shot)),
                 shot == changed || cases::nameOf(shot) != cases::nameOf(changed)
                     ? cases::bytesOf(shot)
                     : cases::bytesOf(changed));
    }
}

// A folder given twice, however spelt, would have every shot of it gathered
// twice: refused as wrong arguments, before anything is read.
void TestCli::aFolderGivenTwice_data() {
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("named");  // how the message names the first
    QTest::newRow("the same path") << "A"
                                   << "";
    QTest::newRow("a separator at the end") << "A/"
                                            << "A";
    QTest::newRow("through ..") << "B/../A"
                                << "A";
    QTest::newRow("through a symbolic link") << "L"
                                             << "A";
}

void TestCli::aFolderGivenTwice() {
    QFETCH(QString, again);
    QFETCH(QString, named);
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    tmp_->makeDir("B");
#ifdef Q_OS_WIN
    // QFile::link makes a shortcut file there, which names a folder to the
    // shell alone; the file system follows a junction.
    if (again == QLatin1String("L")) {
        QProcess::execute("cmd.exe", {"/c", "mklink", "/J", shown(path("L")), shown(path("A"))});
        if (!QFileInfo(path("L")).isDir()) {
            QSKIP("no junction could be made here (Wine makes none)");
        }
    }
#else
    QVERIFY(QFile::link(path("A"), path("L")));
#endif
    const auto before = snapshot();

    const Result r = run({"--maps", "harbor", "--output", "OUT", "A", again});

    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QString());
    const QString message =
        "sorvind-cli: cannot gather from the folder " + shown(again) + " twice: it is given " +
        (named.isEmpty() ? QStringLiteral("twice") : "already, as " + named) + u'\n';
    QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
    QCOMPARE(before.changes(), QString());
}

void TestCli::startSlowRun(QProcess& process, bool waitForFirstCopy, std::function<void()> before) {
    tmp_->makeFiles("A", {"harbor0000.jpg"});
    // A sparse file: no room on disk, but every byte is copied.
    QFile big(path("A/harbor0001.jpg"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(1) << 30));
    big.close();
    tmp_->makeFiles("OUT", {"fox.jpg"});
    QVERIFY(QDir().mkpath(tempDir()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tempDir());
    env.insert("TMP", shown(tempDir()));  // Windows' temporary folder
    env.insert("TEMP", shown(tempDir()));
    process.setProcessEnvironment(env);
#ifdef Q_OS_UNIX
    process.setChildProcessModifier([before] {
        const struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (before) {
            before();
        }
    });
#else
    Q_UNUSED(before);
#endif
    process.setWorkingDirectory(tmp_->path());
    process.start(binary(), {"--maps", "harbor", "--output", "OUT", "A"});
    QVERIFY(process.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (waitForFirstCopy && !QFileInfo::exists(path("OUT/harbor0000.jpg"))) {
        QVERIFY2(waited.elapsed() < 20000 && process.state() == QProcess::Running,
                 "the first copy never came");
        QThread::usleep(200);
    }
}

// Every signal from outside whose default action ends the program, at its
// start (before or while the run prepares) and in the middle of the copies:
// the output folder is as it was, no temporary folder of the program's is
// left, and the program ends by that very signal, as a shell expects.
void TestCli::interrupted_data() {
#ifdef Q_OS_UNIX
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("whileCopying");
    const QList<std::pair<const char*, int>> signals_{
        {"Ctrl+C", SIGINT},       {"SIGTERM", SIGTERM},     {"a logout", SIGHUP},
        {"Ctrl+\\", SIGQUIT},     {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},
        {"SIGALRM", SIGALRM},     {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},
        {"a CPU limit", SIGXCPU},
    };
    for (const auto& [name, signal] : signals_) {
        QTest::addRow("%s at the start", name) << signal << false;
        QTest::addRow("%s while copying", name) << signal << true;
    }
#endif
}

void TestCli::interrupted() {
#ifndef Q_OS_UNIX
    QSKIP("signals from outside are POSIX's; Windows ends a program with TerminateProcess");
#else
    QFETCH(int, signal);
    QFETCH(bool, whileCopying);
    QProcess process;
    startSlowRun(process, whileCopying);
    const auto sources = testsupport::readFile(path("A/harbor0000.jpg"));

    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(30000));

    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), signal);
    if (whileCopying) {
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.contains("interrupted; the copies this run had made were removed"),
                 qPrintable(err));
    }
    QCOMPARE(testsupport::filesIn(path("OUT")), QStringList{"fox.jpg"});
    QCOMPARE(testsupport::readFile(path("OUT/fox.jpg")), QByteArray("OUT/fox.jpg"));
    QCOMPARE(testsupport::readFile(path("A/harbor0000.jpg")), sources);
    QCOMPARE(QDir(tempDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{});
#endif
}

// A signal that comes once the copies are made, while the journal is
// written, takes nothing back: the status is the run's, never the one that
// says the copies were removed.
void TestCli::aSignalAfterTheGatheringTakesNothingBack() {
#ifndef Q_OS_UNIX
    QSKIP("Ctrl+C as a signal from outside (kill) is POSIX's");
#else
    testsupport::FaultFs state({"--block-writes=gathering"});
    if (!state.mounted()) {
        QSKIP(qPrintable(state.whyNot()));
    }
    tmp_->makeFiles("A", {"harbor0000.jpg", "harbor0001.jpg"});
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_STATE_HOME", state.path());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(tmp_->path());
    process.start(binary(), {"--maps", "harbor", "--output", "OUT", "A"});
    QVERIFY(process.waitForStarted());
    // The journal's write blocks once the gathering is made.
    QElapsedTimer waited;
    waited.start();
    const auto writing = [&] {
        const QDir folder(state.source() + "/sorvind");
        return !folder.entryList({"gathering-*"}, QDir::Files | QDir::Hidden).isEmpty();
    };
    while (!writing()) {
        QVERIFY2(waited.elapsed() < 20000 && process.state() == QProcess::Running,
                 "the journal was never written");
        QThread::msleep(1);
    }
    QThread::msleep(100);
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QThread::msleep(100);
    state.abort();  // the write fails at last
    QVERIFY(process.waitForFinished(30000));

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);  // made, but not to be taken back: the journal failed
    QCOMPARE(testsupport::filesIn(path("OUT")), (QStringList{"harbor0000.jpg", "harbor0001.jpg"}));
#endif
}

// Ctrl+C while a read does not answer (a dead network share) is obeyed at
// once all the same, with nothing of the gathering left: a read of a source
// being copied (the file named), or of a shot of the collection being
// compared.
void TestCli::ctrlCWhileAReadDoesNotAnswer_data() {
    QTest::addColumn<bool>("collection");  // the collection's shot does not answer, else a source
    QTest::newRow("a source") << false;
    QTest::newRow("a shot of the collection") << true;
}

void TestCli::ctrlCWhileAReadDoesNotAnswer() {
#ifndef Q_OS_UNIX
    QSKIP("Ctrl+C as a signal from outside (kill) and a filesystem in user space are POSIX's");
#else
    QFETCH(bool, collection);
    testsupport::FaultFs share({collection ? "--block=harbor0000" : "--block=harbor0001"});
    if (!share.mounted()) {
        QSKIP(qPrintable(share.whyNot()));
    }
    QString sources = share.path() + "/A";
    QString out = path("OUT");
    QString realOut = out;
    if (collection) {
        // The collection's shot as large as the new one: both are read to
        // compare them, and its read does not answer.
        sources = path("A");
        out = share.path() + "/OUT";
        realOut = share.source() + "/OUT";
        testsupport::writeFile(realOut + "/harbor0000.jpg", "harbor1111.jpg");
        testsupport::writeFile(path("A/harbor0001.jpg"), "harbor0001.jpg");
    } else {
        for (const char* name : {"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"}) {
            testsupport::writeFile(share.source() + "/A/" + name, name);
        }
    }
    testsupport::writeFile(realOut + "/fox.jpg", "mine");
    const QStringList before = testsupport::filesIn(realOut);
    QProcess process;
    process.setWorkingDirectory(tmp_->path());
    process.start(binary(), {"--maps", "harbor", "--continue", "--output", out, sources});
    QVERIFY(process.waitForStarted());
    // The share answers once the test has seen what the program did, or failed.
    const auto answer = qScopeGuard([&] { share.abort(); });
    if (collection) {
        QThread::msleep(1500);  // long past the start of the comparison
    } else {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(realOut + "/harbor0000.jpg")) {
            QVERIFY2(waited.elapsed() < 20000 && process.state() == QProcess::Running,
                     "the first copy never came");
            QThread::msleep(1);
        }
        QThread::msleep(200);  // the next read waits on the share
    }
    QCOMPARE(process.state(), QProcess::Running);
    QElapsedTimer ending;
    ending.start();
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    // Said soon. (The process itself ends only once the filesystem lets go
    // of its read: FUSE makes even a killed program wait for a read it has
    // sent.)
    const QString said = collection ? QStringLiteral("interrupted")
                                    : QStringLiteral("No answer came from a read of ") + sources +
                                          QStringLiteral("/harbor0001.jpg");
    QString err;
    while (!err.contains(said) && ending.elapsed() < 10000) {
        process.waitForReadyRead(50);
        err += QString::fromLocal8Bit(process.readAllStandardError());
    }
    const qint64 took = ending.elapsed();
    // The folder is as it was before the share answers, and after.
    QCOMPARE(testsupport::filesIn(realOut), before);
    share.abort();
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(10000));

    // The bound is wide for a loaded machine, and far below a read that never
    // answers.
    QVERIFY2(took < 3000 && err.contains(said), qPrintable(QString::number(took) + ": " + err));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGINT);
    QCOMPARE(testsupport::filesIn(realOut), before);
#endif
}

// Started with a logout and Ctrl+C ignored (nohup, a script's background
// job), the run does not stop for them.
void TestCli::ignoredSignalsStayIgnored() {
#ifndef Q_OS_UNIX
    QSKIP("ignored signals (nohup) are POSIX's");
#else
    QProcess process;
    startSlowRun(process, true, [] {
        std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGINT, SIG_IGN);
    });

    QCOMPARE(::kill(pid_t(process.processId()), SIGHUP), 0);
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(60000));

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(testsupport::filesIn(path("OUT")),
             (QStringList{"fox.jpg", "harbor0000.jpg", "harbor0001.jpg"}));
    QCOMPARE(QFileInfo(path("OUT/harbor0001.jpg")).size(), qint64(1) << 30);
#endif
}

// Under a file-size limit (ulimit -f) a copy past it fails as a full disk
// would: the run is taken back and says why.
void TestCli::aFileSizeLimitFailsTheRun() {
#ifndef Q_OS_UNIX
    QSKIP("a file-size limit (ulimit -f) is POSIX's");
#else
    tmp_->makeFiles("A", {"harbor0000.jpg"});
    testsupport::writeFile(path("A/harbor0001.jpg"), QByteArray(300 << 10, 'x'));
    tmp_->makeFiles("OUT", {"fox.jpg"});
    const auto before = snapshot();
    QProcess process;
    process.setChildProcessModifier([] {
        const struct rlimit small = {100 << 10, 100 << 10};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    process.setWorkingDirectory(tmp_->path());
    process.start(binary(), {"--maps", "harbor", "--output", "OUT", "A"});
    QVERIFY(process.waitForFinished(30000));

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.contains("File too large"), qPrintable(err));
    const QString changes = before.changes();
    QVERIFY2(changes.isEmpty() || changes == QLatin1String("modified: OUT/"), qPrintable(changes));
#endif
}

// Its standard output closed early (sorvind-cli ... | head -c1), the program
// is not ended halfway by SIGPIPE: the run completes, leaves no temporary
// folder behind, and says by its exit code that its report was not read.
void TestCli::aClosedOutputEndsNothingHalfDone() {
#ifndef Q_OS_UNIX
    QSKIP("SIGPIPE and dup2 of a closed pipe are POSIX's");
#else
    tmp_->makeFiles("A", {"harbor0000.jpg", "harbor0001.jpg"});
    QVERIFY(QDir().mkpath(tempDir()));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tempDir());
    process.setProcessEnvironment(env);
    // A pipe nobody reads any more, as standard output.
    int pipe[2];
    QCOMPARE(::pipe(pipe), 0);
    ::close(pipe[0]);
    const int end = pipe[1];
    process.setChildProcessModifier([end] { ::dup2(end, STDOUT_FILENO); });
    process.setWorkingDirectory(tmp_->path());
    process.start(binary(), {"--maps", "harbor", "--output", "OUT", "A"});
    QVERIFY(process.waitForStarted());
    ::close(end);
    QVERIFY(process.waitForFinished(30000));

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(testsupport::filesIn(path("OUT")), (QStringList{"harbor0000.jpg", "harbor0001.jpg"}));
    QCOMPARE(QDir(tempDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{});
#endif
}

// Ctrl+C while a slow disk takes the copies (a stick): the copies go at once,
// and so does the program. Each copy still on its way is dropped by a process
// of its own, which waits for the disk instead: the last descriptor of a file
// whose name is gone waits until the disk has taken its pages, at the
// program's end too. A disk held to 2 MiB/s (a loop device under the block
// throttle) gets 24 MB: some 8 s of them were still to write at the
// interruption.
void TestCli::ctrlCDuringTheFlushOfASlowDisk() {
#ifndef Q_OS_LINUX
    QSKIP("the block throttle and loop devices are Linux's");
#else
    const testsupport::SlowDisk stick(tmp_->path(), qint64(2) << 20);
    if (!stick.mounted()) {
        QSKIP(qPrintable(stick.whyNot()));
    }
    for (int i = 0; i < 6; ++i) {
        QByteArray bytes(4000000, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                              bytes.size() / 4);
        tmp_->writeFile(QStringLiteral("A/harbor%1.jpg").arg(i, 4, 10, QLatin1Char('0')), bytes);
    }
    const QString out = stick.path() + QStringLiteral("/OUT");
    QProcess process;
    process.setWorkingDirectory(tmp_->path());
    process.start(binary(), {"--maps", "harbor", "--output", out, path("A")});
    QVERIFY(process.waitForStarted());
    // Every copy made: the disk has most of them still to take.
    QElapsedTimer waited;
    waited.start();
    while (testsupport::filesIn(out).size() < 6) {
        QVERIFY2(waited.elapsed() < 60000 && process.state() == QProcess::Running,
                 "the copies never came");
        QThread::msleep(5);
    }
    QElapsedTimer ending;
    ending.start();
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(60000));
    const qint64 took = ending.elapsed();

    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGINT);
    QVERIFY(!QFileInfo::exists(out));
    // Far below what the disk had still to take; wide for a loaded machine.
    QVERIFY2(took < 2500, qPrintable(QString::number(took)));
#endif
}

// A kill leaves no time to take anything back, but no copy is ever seen
// under a name before it is complete.
void TestCli::killedLeavesNoPartialCopy() {
    QProcess process;
    startSlowRun(process);

    process.kill();
    QVERIFY(process.waitForFinished(30000));

    // The copy cut off is deleted by the system once the dead program's files
    // are closed, which under Wine may come a moment after it is seen to end.
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::filesIn(path("OUT")),
                              (QStringList{"fox.jpg", "harbor0000.jpg"}), 5000);
    QCOMPARE(testsupport::readFile(path("OUT/harbor0000.jpg")), QByteArray("A/harbor0000.jpg"));
}

// Faults made for real: they need root (CI has it) to mount and to drop
// privileges.
void TestCli::realFaults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("a small disk that fills") << "tmpfs"
                                             << "No space left on device";
    QTest::newRow("a read-only folder") << "read-only"
                                        << "Read-only file system";
    QTest::newRow("a source the user cannot read") << "unreadable"
                                                   << "cannot be read: Permission denied";
}

void TestCli::realFaults() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    if (!testsupport::runsAsRoot()) {
        QSKIP("making these faults needs root");
    }
    // Four shots of 300 KiB each; the small disk takes two.
    QDir().mkpath(path("A"));
    for (int i = 0; i < 4; ++i) {
        QFile f(path(QStringLiteral("A/harbor%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(300 << 10, char('a' + i))) > 0);
    }
    tmp_->makeFiles("OUT", {"fox.jpg"});
    QStringList args{"--maps", "harbor", "--output", "OUT", "A"};
    std::optional<testsupport::Mount> mount;
    if (fault == "tmpfs") {
        mount.emplace(path("OUT"),
                      QStringList{"mount", "-t", "tmpfs", "-o", "size=700k", "tmpfs", path("OUT")});
        QVERIFY2(mount->mounted(), qPrintable(mount->whyNot()));
        tmp_->makeFiles("OUT", {"fox.jpg"});
    } else if (fault == "read-only") {
        mount.emplace(path("OUT"),
                      QStringList{"mount", "--bind", "-o", "ro", path("OUT"), path("OUT")});
        QVERIFY2(mount->mounted(), qPrintable(mount->whyNot()));
    } else {
        if (QStandardPaths::findExecutable("setpriv").isEmpty()) {
            QSKIP("needs setpriv");
        }
        // Everything open to the other user, but one shot.
        for (const QString& p : {tmp_->path(), path("A"), path("OUT")}) {
            QFile::setPermissions(p, QFileDevice::Permissions(0x7777));
        }
        QFile::setPermissions(path("A/harbor0002.jpg"), QFileDevice::ReadOwner);
        args = QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                           binary()} +
               args;
    }
    const auto before = snapshot();

    const Result r = run(args);

    const auto after = snapshot();
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // The reason comes on the first line (what became of any copies after it).
    QVERIFY2(r.err.startsWith("sorvind-cli: cannot gather into OUT/: ") &&
                 r.err.section(u'\n', 0, 0).contains(message),
             qPrintable(r.err));
    // Copies made and taken back may leave the folder's own time changed;
    // every entry is as it was.
    const QString changes = before.changesTo(after);
    QVERIFY2(changes.isEmpty() || changes == QLatin1String("modified: OUT/"), qPrintable(changes));
}

// --undo takes the gathering back, --undo --dry-run lists what it would
// remove and changes nothing; the exit code says whether anything was or
// would be removed.
void TestCli::undoAndItsDryRun_data() {
    QTest::addColumn<QStringList>("changed");  // copies the user changes first
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QString>("report");  // %1: OUT, resolved
    QTest::newRow("all as made")
        << QStringList{} << 0 << QStringList{"harbor0000.jpg", "harbor0001.jpg", "mill0000.jpg"}
        << "The last gathering into %1 was taken back: the 3 copies it had made were removed.\n"
           "The folder, which the gathering had made, was removed too, as it was empty again.\n";
    QTest::newRow("one changed")
        << QStringList{"harbor0001.jpg"} << 0 << QStringList{"harbor0000.jpg", "mill0000.jpg"}
        << "The last gathering into %1 was taken back: 2 of the 3 copies it had made were "
           "removed. These are no longer the copies it made and were left as they are:\n"
           "%1/harbor0001.jpg: changed or replaced since the gathering made it\n";
    QTest::newRow("all changed")
        << QStringList{"harbor0000.jpg", "harbor0001.jpg", "mill0000.jpg"} << 3 << QStringList{}
        << "Nothing was removed from %1: none of the 3 copies the last gathering made there is "
           "still as it made it, so each was left as it is:\n"
           "%1/harbor0000.jpg: changed or replaced since the gathering made it\n"
           "%1/harbor0001.jpg: changed or replaced since the gathering made it\n"
           "%1/mill0000.jpg: changed or replaced since the gathering made it\n";
}

void TestCli::undoAndItsDryRun() {
    QFETCH(QStringList, changed);
    QFETCH(int, exitCode);
    QFETCH(QStringList, removed);
    QFETCH(QString, report);
    tmp_->makeFiles("A", {"harbor0001.jpg", "harbor0002.jpg", "mill0001.jpg"});
    QCOMPARE(run({"--maps", "harbor,mill", "--output", "OUT", "A"}).exitCode, 0);
    for (const QString& name : changed) {
        QFile file(path("OUT/") + name);
        QVERIFY(file.open(QIODevice::Append));
        file.write(" and more");
    }
    const auto gathered = snapshot();
    const QString out = QFileInfo(path("OUT")).canonicalFilePath();
    QString listed;
    for (const QString& name : removed) {
        listed += shown(out + u'/' + name) + u'\n';
    }

    const Result dry = run({"--undo", "--dry-run", "OUT"});

    QCOMPARE(dry.exitCode, exitCode);
    QCOMPARE(dry.out, listed);
    QVERIFY2(dry.err.endsWith(QStringLiteral("Dry run: %1 of the 3 copies of the last gathering "
                                             "into %2 would be removed; nothing was changed.\n")
                                  .arg(removed.size())
                                  .arg(shown(out))),
             qPrintable(dry.err));
    QCOMPARE(dry.err.count("sorvind-cli: would leave "), changed.size());
    QCOMPARE(gathered.changes(), QString());

    const Result undone = run({"--undo", "OUT"});

    QCOMPARE(undone.exitCode, exitCode);
    QCOMPARE(undone.out, shown(report.arg(out)));  // every / a separator
    QCOMPARE(undone.err, QString());
    QCOMPARE(QFileInfo::exists(path("OUT")), !changed.isEmpty());
    if (!changed.isEmpty()) {
        QCOMPARE(testsupport::filesIn(path("OUT")), changed);
    }

    const Result again = run({"--undo", "OUT"});
    QCOMPARE(again.exitCode, 1);
    QCOMPARE(again.err,
             QStringLiteral("sorvind-cli: cannot take back the last gathering into %1: there is "
                            "none\n")
                 .arg(shown(QFileInfo(path("OUT")).absoluteFilePath())));
}

QStringList TestCli::asNobody() {
    const QString state = path("state");
    QDir().mkpath(state);
    for (const QString& p : {tmp_->path(), path("A"), state}) {
        QFile::setPermissions(p, QFileDevice::Permissions(0x7777));
    }
#ifdef Q_OS_UNIX
    if (::chown(QFile::encodeName(state).constData(), 65534, 65534) != 0) {
        qFatal("cannot give %s to nobody", qPrintable(state));
    }
#endif
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));
    return {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", binary()};
}

// Another user's gathering, made by that user for real (setpriv), is not
// taken back: its journal's folder is not this user's.
void TestCli::undoAnotherUsersGathering() {
    if (!testsupport::runsAsRoot() || QStandardPaths::findExecutable("setpriv").isEmpty()) {
        QSKIP("needs root and setpriv");
    }
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    const Result gathered =
        run(asNobody() + QStringList{"--maps", "harbor", "--output", "OUT", "A"});
    QCOMPARE(gathered.exitCode, 0);
    QCOMPARE(QFileInfo(path("OUT/harbor0000.jpg")).ownerId(), 65534u);
    const auto before = snapshot();

    const Result r = run({"--undo", "OUT"});

    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith("sorvind-cli: cannot take back the last gathering into " +
                              QFileInfo(path("OUT")).canonicalFilePath() + ": ") &&
                 r.err.section(u'\n', 0, 0).contains("belongs to another user") &&
                 r.err.endsWith("\nNothing was removed.\n"),
             qPrintable(r.err));
    QCOMPARE(before.changes(), QString());
}

// A copy that cannot be read cannot be checked: nothing is removed, and the
// journal stays for a try once it can be read.
void TestCli::aCopyTheUserCannotReadStopsTheUndo() {
    if (!testsupport::runsAsRoot() || QStandardPaths::findExecutable("setpriv").isEmpty()) {
        QSKIP("needs root (to be another user, who cannot read everything) and setpriv");
    }
    tmp_->makeFiles("A", {"harbor0001.jpg", "harbor0002.jpg"});
    const QStringList nobody = asNobody();
    QCOMPARE(run(nobody + QStringList{"--maps", "harbor", "--output", "OUT", "A"}).exitCode, 0);
    QVERIFY(QFile::setPermissions(path("OUT/harbor0001.jpg"), QFileDevice::Permissions()));
    const auto before = snapshot();

    const Result r = run(nobody + QStringList{"--undo", "OUT"});

    QCOMPARE(r.exitCode, 1);
    const QString out = QFileInfo(path("OUT")).canonicalFilePath();
    QCOMPARE(r.err, "sorvind-cli: cannot check the copies of the last gathering into " + out +
                        ": " + out + "/harbor0001.jpg: Permission denied\nNothing was removed.\n");
    QCOMPARE(before.changes(), QString());

    QVERIFY(QFile::setPermissions(path("OUT/harbor0001.jpg"), QFileDevice::ReadOwner));
    QCOMPARE(run(nobody + QStringList{"--undo", "OUT"}).exitCode, 0);
    QVERIFY(!QFileInfo::exists(path("OUT")));
}

// The copies of a completed gathering stay when its journal cannot be
// written, but the exit code says it cannot be taken back.
void TestCli::aGatheringWithoutAJournalExitsOne() {
#ifdef Q_OS_WIN
    QSKIP(
        "the journals' folder on Windows is in the user's local application data, which no "
        "variable of a program's environment moves (XDG_STATE_HOME is POSIX's)");
#endif
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    testsupport::writeFile(state_->filePath("sorvind"), "in the way");

    const Result r = run({"--maps", "harbor", "--output", "OUT", "A"});

    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, "1 file renamed successfully and copied to: " + shown("OUT/") + "\n");
    // The reason on the first line, then that the copies stay.
    QVERIFY2(r.err.startsWith("sorvind-cli: cannot write the journal of the gathering into " +
                              shown("OUT/") + ": ") &&
                 r.err.section(u'\n', 0, 0).contains("is not a folder") &&
                 r.err.endsWith("\nThe copies are complete, but sorvind-cli --undo cannot take "
                                "them back.\n"),
             qPrintable(r.err));
    QCOMPARE(testsupport::filesIn(path("OUT")), QStringList{"harbor0000.jpg"});
}

// A second month's gathering is one command: the same folders, maps and
// types, only the new shot copied, as the dry run foretells; the history
// lists both gatherings, newest first, and --undo takes them back one by
// one. A folder gone is named, and --continue goes on without it.
void TestCli::gatheringAgainAndTheHistory() {
    tmp_->makeFiles("A", {"harbor0001.jpg", "mill0001.bmp", "quarry0001.jpg"});
    tmp_->makeFiles("B", {"harbor0002.jpg"});
    QCOMPARE(
        run({"--maps", "harbor,mill", "--filter", "jpg", "--output", "OUT", "A", "B"}).exitCode, 0);
    QCOMPARE(testsupport::filesIn(path("OUT")), (QStringList{"harbor0000.jpg", "harbor0001.jpg"}));
    tmp_->makeFiles("A", {"harbor0009.jpg", "mill0009.jpg"});
    const QString out = shown(QDir(tmp_->path()).canonicalPath() + "/OUT");
    const QString a = shown(QDir(tmp_->path()).absoluteFilePath("A"));
    const QString b = shown(QDir(tmp_->path()).absoluteFilePath("B"));

    const Result dry = run({"--again", "--dry-run", "OUT"});
    QCOMPARE(dry.exitCode, 0);
    QVERIFY2(dry.out.contains(shown(a + "/harbor0009.jpg -> OUT/harbor0002.jpg\n")) &&
                 dry.out.contains(shown(a + "/mill0009.jpg -> OUT/mill0000.jpg\n")) &&
                 !dry.out.contains("mill0001.bmp") && !dry.out.contains("quarry"),
             qPrintable(dry.out));
    QVERIFY2(dry.err.endsWith("Dry run: 2 new shots would be copied to " + shown("OUT/") +
                              "; 2 already in the collection would be left out; nothing was "
                              "changed.\n"),
             qPrintable(dry.err));
    QCOMPARE(testsupport::filesIn(path("OUT")).size(), 2);

    const Result again = run({"--again", "OUT"});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, "2 new shots copied to " + shown("OUT/") +
                            "; 2 already in the collection were left out.\n");
    QCOMPARE(testsupport::filesIn(path("OUT")),
             (QStringList{"harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg", "mill0000.jpg"}));

    const auto listed = [&]() -> QStringList {
        const Result r = run({"--history", "OUT"});
        if (r.exitCode != 0) {
            return {r.err};
        }
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        for (QString& line : lines) {
            line = line.mid(21);  // after the date and time
        }
        return lines;
    };
    const QString from = "; from " + a + ", " + b;
    QCOMPARE(listed(),
             (QStringList{"2 copies, 2 still as made" + from, "2 copies, 2 still as made" + from}));

    QCOMPARE(run({"--undo", "OUT"}).exitCode, 0);
    QCOMPARE(testsupport::filesIn(path("OUT")), (QStringList{"harbor0000.jpg", "harbor0001.jpg"}));
    QCOMPARE(listed(), (QStringList{"undone" + from, "2 copies, 2 still as made" + from}));
    QCOMPARE(run({"--undo", "OUT"}).exitCode, 0);
    QVERIFY(!QFileInfo::exists(path("OUT")));  // the first gathering made it
    QCOMPARE(run({"--undo", "OUT"}).exitCode, 1);

    QVERIFY(QDir(tmp_->path()).rename("B", "B2"));
    const Result gone = run({"--again", "OUT"});
    QCOMPARE(gone.exitCode, 1);
    QCOMPARE(gone.err, "sorvind-cli: cannot gather again into " + out + ": the folder " + b +
                           " is gone\nGive --continue to gather from the other folders alone.\n");
    QVERIFY(!QFileInfo::exists(path("OUT")));
    const Result without = run({"--again", "--continue", "OUT"});
    QCOMPARE(without.exitCode, 0);
    QVERIFY2(without.err.startsWith("sorvind-cli: the folder " + b +
                                    " is gone; gathering again without it\n"),
             qPrintable(without.err));
    QCOMPARE(testsupport::filesIn(path("OUT")),
             (QStringList{"harbor0000.jpg", "harbor0001.jpg", "mill0000.jpg"}));
}

SORVIND_TEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
