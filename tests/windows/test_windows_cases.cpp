// What only Windows has, tried on the real sorvind-cli.exe (under Wine in the
// test command) and on the store and Uninstall in this process: drive letters
// and backslashes in the paths shown, the names Windows refuses, letter case
// folded as NTFS folds it, paths past 260 characters, the read-only
// attribute, a copy held open by another program, and the registry.

#include <windows.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include "settings/SettingsStore.h"
#include "tests/support/Files.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "uninstall/FrmUninstall.h"

namespace {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Windows' line ends read as one.
QString lines(const QByteArray& bytes) {
    return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

class TestWindowsCases : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pathsAreShownWithDrivesAndBackslashes();
    void namesWindowsRefuses_data();
    void namesWindowsRefuses();
    void letterCaseIsFolded();
    void pathsPast260Characters();
    void namesOutsideTheCodePage();
    void readOnlySourcesAndCopies();
    void aCopyHeldOpenIsLeftAndNamed();
    void theRegistryStore();

private:
    Result run(const QStringList& args);
    QString path(const QString& relative) const { return tmp_->path(relative); }
    // The path as Windows writes it.
    QString native(const QString& relative) const {
        return QDir::toNativeSeparators(path(relative));
    }

    std::unique_ptr<testsupport::TempTree> tmp_;
    std::unique_ptr<QTemporaryDir> state_;
};

void TestWindowsCases::init() {
    tmp_ = std::make_unique<testsupport::TempTree>();
    state_ = std::make_unique<QTemporaryDir>();
    // Each test's journals and digests of its own.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state_->path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(state_->path()));
    qputenv("LOCALAPPDATA", QFile::encodeName(QDir::toNativeSeparators(state_->path())));
}

Result TestWindowsCases::run(const QStringList& args) {
    const QString bin = qEnvironmentVariable("SORVIND_TEST_BIN") + "/cli/sorvind-cli.exe";
    if (!QFileInfo(bin).isFile()) {
        qFatal("no sorvind-cli.exe at %s", qPrintable(bin));
    }
    QProcess process;
    process.setWorkingDirectory(tmp_->path());
    process.start(bin, args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), lines(process.readAllStandardOutput()),
            lines(process.readAllStandardError())};
}

// Whatever separators the folders are given with, every path the program
// shows has its drive and backslashes alone.
void TestWindowsCases::pathsAreShownWithDrivesAndBackslashes() {
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    const QString slashed = path("A");  // C:/users/.../A, as Qt writes it
    QVERIFY(slashed.contains(u'/') && slashed.at(1) == u':');

    Result r = run({"--maps", "harbor", "--output", path("OUT"), slashed});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, "1 file renamed successfully and copied to: " + native("OUT") + "\\\n");

    r = run({"--maps", "harbor", "--output", path("A"), slashed});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "sorvind-cli: cannot gather into " + native("A") +
                        "\\: it is also one of the folders to gather from: " + native("A") + "\n");

    r = run({"--dry-run", "--maps", "harbor", "--output", path("NEW"), slashed});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, native("A") + "\\harbor0001.jpg -> " + native("NEW") + "\\harbor0000.jpg\n");
    QVERIFY2(!r.out.contains(u'/') && !r.err.contains(u'/'), qPrintable(r.out + r.err));
}

// A name Windows refuses, or would take for another, is refused before
// anything is made, saying which part and why.
void TestWindowsCases::namesWindowsRefuses_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("why");
    const QString forbidden = "which Windows does not allow in a name";
    for (const char c : QByteArray(":*?\"<>|")) {
        const QString name = QStringLiteral("out%1put").arg(QChar(c));
        QTest::addRow("%c", c)
            << name << QStringLiteral("\"%1\" holds %2, %3").arg(name, QChar(c), forbidden);
    }
    const QString dropped = "ends in a dot or a space, which Windows drops from a name";
    QTest::newRow("a trailing dot") << "shots."
                                    << "\"shots.\" " + dropped;
    QTest::newRow("a trailing space") << "shots "
                                      << "\"shots \" " + dropped;
    const QString device = "is the name of a device on Windows";
    QTest::newRow("CON") << "CON"
                         << "\"CON\" " + device;
    QTest::newRow("NUL") << "NUL"
                         << "\"NUL\" " + device;
    QTest::newRow("nul with an extension") << "nul.txt"
                                           << "\"nul.txt\" " + device;
    QTest::newRow("a device as a folder on the way") << "shots\\com1\\all"
                                                     << "\"com1\" " + device;
}

void TestWindowsCases::namesWindowsRefuses() {
    QFETCH(QString, output);
    QFETCH(QString, why);
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    tmp_->makeDir("shots");

    const Result r = run({"--maps", "harbor", "--output", output, "A"});

    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err, "sorvind-cli: cannot use the output folder " + output + ": " + why + "\n");
    QCOMPARE(testsupport::filesIn(path("shots")), QStringList{});
    QCOMPARE(QDir(path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"A", "shots"}));
}

// NTFS takes HARBOR0000.JPG and harbor0000.jpg for one name: a shot of
// another case is never written over, and the new one is numbered on.
void TestWindowsCases::letterCaseIsFolded() {
    tmp_->makeFiles("A", {"harbor0000.jpg"});
    testsupport::writeFile(path("OUT/HARBOR0000.JPG"), "the user's own");

    const Result r = run({"--continue", "--maps", "harbor", "--output", "OUT", "A"});

    QCOMPARE(r.exitCode, 0);
    QCOMPARE(testsupport::readFile(path("OUT/HARBOR0000.JPG")), QByteArray("the user's own"));
    QCOMPARE(testsupport::filesIn(path("OUT")), (QStringList{"HARBOR0000.JPG", "harbor0001.jpg"}));
    QCOMPARE(testsupport::readFile(path("OUT/harbor0001.jpg")), QByteArray("A/harbor0000.jpg"));
}

// Folders deeper than MAX_PATH (260 characters) are read and written, and
// the gathering is taken back from there.
void TestWindowsCases::pathsPast260Characters() {
    QString deep = "A";
    while (path(deep).size() < 300) {
        deep += "/a-folder-name-of-forty-characters-long-x";
    }
    tmp_->makeFiles(deep, {"harbor0001.jpg", "harbor0002.jpg"});
    const QString out = deep + "/OUT";
    QVERIFY(path(out + "/harbor0000.jpg").size() > 260);

    Result r = run({"--maps", "harbor", "--output", path(out), path(deep)});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(testsupport::filesIn(path(out)), (QStringList{"harbor0000.jpg", "harbor0001.jpg"}));

    r = run({"--undo", path(out)});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(!QFileInfo::exists(path(out)));
}

// Folders named outside the ANSI code page (Cyrillic on a Western Windows)
// are gathered from and into, in a dry run and a real one, and taken back.
void TestWindowsCases::namesOutsideTheCodePage() {
    const QString source = QStringLiteral(u"Карты");
    const QString out = QStringLiteral(u"Вывод");
    tmp_->makeFiles(source, {"harbor0001.jpg", "harbor0002.jpg"});

    Result r = run({"--dry-run", "--maps", "harbor", "--output", path(out), path(source)});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QVERIFY2(r.out.count(" -> ") == 2 && r.out.contains("\\harbor0002.jpg -> "), qPrintable(r.out));
    QVERIFY(!QFileInfo::exists(path(out)));

    r = run({"--maps", "harbor", "--output", path(out), path(source)});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QCOMPARE(testsupport::filesIn(path(out)), (QStringList{"harbor0000.jpg", "harbor0001.jpg"}));
    QCOMPARE(testsupport::readFile(path(out + "/harbor0000.jpg")),
             (source + "/harbor0001.jpg").toUtf8());
    QCOMPARE(testsupport::readFile(path(out + "/harbor0001.jpg")),
             (source + "/harbor0002.jpg").toUtf8());

    r = run({"--undo", path(out)});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QVERIFY(!QFileInfo::exists(path(out)));
}

// A read-only source is copied; its copy (which CopyFile makes read-only
// too) is still taken back.
void TestWindowsCases::readOnlySourcesAndCopies() {
    tmp_->makeFiles("A", {"harbor0001.jpg"});
    const std::wstring source = QDir::toNativeSeparators(path("A/harbor0001.jpg")).toStdWString();
    QVERIFY(SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_READONLY));

    Result r = run({"--maps", "harbor", "--output", "OUT", "A"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(testsupport::readFile(path("OUT/harbor0000.jpg")), QByteArray("A/harbor0001.jpg"));

    r = run({"--undo", "OUT"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(path("OUT")));
    QCOMPARE(testsupport::readFile(path("A/harbor0001.jpg")), QByteArray("A/harbor0001.jpg"));
    QVERIFY(GetFileAttributesW(source.c_str()) & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A copy another program holds open (no sharing) cannot be removed: the
// undo names it and removes nothing; once it is closed, the undo goes.
void TestWindowsCases::aCopyHeldOpenIsLeftAndNamed() {
    tmp_->makeFiles("A", {"harbor0001.jpg", "harbor0002.jpg"});
    QCOMPARE(run({"--maps", "harbor", "--output", "OUT", "A"}).exitCode, 0);
    const std::wstring copy = QDir::toNativeSeparators(path("OUT/harbor0001.jpg")).toStdWString();
    const HANDLE held = CreateFileW(copy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);

    Result r = run({"--undo", "OUT"});
    CloseHandle(held);

    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("harbor0001.jpg"), qPrintable(r.err));
    QCOMPARE(testsupport::filesIn(path("OUT")), (QStringList{"harbor0000.jpg", "harbor0001.jpg"}));

    r = run({"--undo", "OUT"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QVERIFY(!QFileInfo::exists(path("OUT")));
}

// The setting lives under HKEY_CURRENT_USER\Software\Vantrel, as the registry
// shows it to any program; Uninstall deletes the whole key, once.
void TestWindowsCases::theRegistryStore() {
    settings::deleteSettings(settings::kApplication);
    QVERIFY2(settings::storeLocation(settings::kApplication)
                 .startsWith(QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Vantrel")),
             qPrintable(settings::storeLocation(settings::kApplication)));
    settings::saveSetting(settings::kApplication, settings::kSection, settings::kLastPathKey,
                          "C:\\Games\\Shots");
    {
        const QSettings registry("HKEY_CURRENT_USER\\Software\\Vantrel", QSettings::NativeFormat);
        QCOMPARE(registry.value("Data/LastPath").toString(), QStringLiteral("C:\\Games\\Shots"));
        QCOMPARE(registry.allKeys(), QStringList{"Data/LastPath"});
    }
    QCOMPARE(
        settings::getSetting(settings::kApplication, settings::kSection, settings::kLastPathKey),
        QStringLiteral("C:\\Games\\Shots"));

    for (const QString& said : {QStringLiteral("Registry settings removed!"),
                                QStringLiteral("Registry setting does not exist.")}) {
        FrmUninstall form;
        testsupport::ScriptedDialogs dialogs;
        testsupport::RecordingDesktop desktop;
        form.load(dialogs, desktop);
        QCOMPARE(dialogs.boxes().size(), 1);
        QCOMPARE(dialogs.boxes().first().text, said);
        QCOMPARE(desktop.ends, 1);
        const QSettings software("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat);
        QVERIFY(!software.childGroups().contains("Vantrel"));
    }
}

SORVIND_TEST_MAIN(TestWindowsCases)
#include "test_windows_cases.moc"
