#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <cstdio>

#include "settings/SettingsStore.h"
#include "tests/support/TestHome.h"

using settings::deleteSettings;
using settings::getSetting;
using settings::kApplication;
using settings::kLastPathKey;
using settings::kSection;
using settings::saveSetting;

namespace {

// The test binary doubles as the "other program": started with one of these
// first arguments it does one store operation and exits.
const char kReadArg[] = "--read-last-path";    // prints LastPath as UTF-8
const char kWriteArg[] = "--write-last-path";  // stores argv[2] (UTF-8)
const char kDeleteArg[] = "--delete";          // exit code 0 = deleted

int runAsOtherProgram(int argc, char** argv) {
    const QByteArray mode = argv[1];
    if (mode == kReadArg) {
        const QByteArray value = getSetting(kApplication, kSection, kLastPathKey).toUtf8();
        std::fwrite(value.constData(), 1, static_cast<size_t>(value.size()), stdout);
        return 0;
    }
    if (mode == kWriteArg && argc > 2) {
        saveSetting(kApplication, kSection, kLastPathKey, QString::fromUtf8(argv[2]));
        return 0;
    }
    if (mode == kDeleteArg) {
        return deleteSettings(kApplication) ? 0 : 1;
    }
    return 2;
}

// Where the store lives on this system, when it is a file.
QString storeFile() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kApplication).fileName();
}

}  // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private:
    // Runs this binary as a second process with the same home.
    QByteArray runOther(const QStringList& args, int* exitCode = nullptr) {
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), args);
        if (!other.waitForFinished(30000)) {
            qWarning("second process did not finish");
            return {};
        }
        if (exitCode) {
            *exitCode = other.exitCode();
        }
        return other.readAllStandardOutput();
    }

    void values_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain path") << QStringLiteral("/home/user/Games/Shots");
        QTest::newRow("windows path") << QStringLiteral("C:\\Games\\Shots");
        QTest::newRow("drive root") << QStringLiteral("C:\\");
        QTest::newRow("trailing backslashes") << QStringLiteral("\\\\server\\share\\\\");
        QTest::newRow("leading and trailing blanks") << QStringLiteral("  /a b/c  ");
        QTest::newRow("tab") << QStringLiteral("\t/x\t");
        QTest::newRow("ini syntax") << QStringLiteral("a=b;c #d [e] \"f\" 'g'");
        QTest::newRow("commas, read as a list when unquoted") << QStringLiteral("a, b,c");
        QTest::newRow("at sign prefix") << QStringLiteral("@Variant(\\0\\0\\0\\x7f)");
        QTest::newRow("line breaks") << QStringLiteral("line1\nline2\r\nline3\r");
        QTest::newRow("non-ASCII") << QStringLiteral("/Bilder/Übersicht/スクリーン/ёж/😀");
        QTest::newRow("looks like a number or bool") << QStringLiteral("0");
        QTest::newRow("true") << QStringLiteral("true");
        QTest::newRow("long path") << (QStringLiteral("/") + QString(5000, QLatin1Char('d')));
    }

private slots:
    void init() {
        deleteSettings(kApplication);
        QVERIFY(!QFile::exists(storeFile()));
    }

    void cleanupTestCase() { deleteSettings(kApplication); }

    void storeIsInTheTestHome() {
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
        // Guard: the store must never be the real user's.
        const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!configHome.isEmpty());
        QCOMPARE(storeFile(), QDir(configHome).filePath(QStringLiteral("Vantrel.conf")));
#endif
    }

    void missingValueReadsEmpty() {
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QString());
        saveSetting(kApplication, kSection, QStringLiteral("Other"), QStringLiteral("x"));
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QString());
        QCOMPARE(getSetting(kApplication, QStringLiteral("Nothing"), kLastPathKey), QString());
        // Reading never creates anything.
        deleteSettings(kApplication);
        getSetting(kApplication, kSection, kLastPathKey);
        QVERIFY(!QFile::exists(storeFile()));
    }

    void saveReplacesEarlierValue() {
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/first"));
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/second"));
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QStringLiteral("/second"));
        QCOMPARE(QSettings(storeFile(), QSettings::IniFormat).allKeys(),
                 QStringList{QStringLiteral("Data/LastPath")});
    }

    void valueReadBackUnchanged_data() {
        values_data();
    }
    void valueReadBackUnchanged() {
        QFETCH(QString, value);
        saveSetting(kApplication, kSection, kLastPathKey, value);
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), value);
    }

    // Each program run is a new process: what one run stores, the next reads.
    void valueReadBackUnchangedByAnotherProcess_data() {
        values_data();
    }
    void valueReadBackUnchangedByAnotherProcess() {
        QFETCH(QString, value);
        saveSetting(kApplication, kSection, kLastPathKey, value);
        QCOMPARE(QString::fromUtf8(runOther({QString::fromLatin1(kReadArg)})), value);

        const QString otherValue = value + QStringLiteral("/other");
        runOther({QString::fromLatin1(kWriteArg), otherValue});
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), otherValue);
    }

    void deleteReportsWhetherAnythingWasStored() {
        QVERIFY(!deleteSettings(kApplication));
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/shots"));
        QVERIFY(deleteSettings(kApplication));
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QString());
        QVERIFY(!deleteSettings(kApplication));
        // The store works as before after a delete.
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/again"));
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QStringLiteral("/again"));
    }

    void deleteRemovesEverySectionAndLeavesNothing() {
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/shots"));
        saveSetting(kApplication, QStringLiteral("Other"), QStringLiteral("Key"),
                    QStringLiteral("v"));
        QVERIFY(deleteSettings(kApplication));
        QVERIFY(QSettings(QSettings::NativeFormat, QSettings::UserScope, kApplication)
                    .allKeys()
                    .isEmpty());
        QVERIFY(!QFile::exists(storeFile()));
        QVERIFY(!QFile::exists(storeFile() + QStringLiteral(".lock")));
    }

#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
    // A store file that holds no value (an empty group) counts as nothing
    // stored, and does not stay behind either.
    void deleteOfAFileWithoutValues() {
        QFile file(storeFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Data]\n");
        file.close();
        QVERIFY(!deleteSettings(kApplication));
        QVERIFY(!QFile::exists(storeFile()));
    }
#endif

    void deleteTouchesOnlyItsApplication() {
        const QString other = QStringLiteral("VantrelNeighbour");
        saveSetting(other, kSection, kLastPathKey, QStringLiteral("/keep"));
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/shots"));
        QVERIFY(deleteSettings(kApplication));
        QCOMPARE(getSetting(other, kSection, kLastPathKey), QStringLiteral("/keep"));
        QVERIFY(deleteSettings(other));
    }

    // Uninstall may run while Sorvind is open: each sees the other's change.
    void changesOfAnotherProcessAreSeen() {
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/shots"));
        int exitCode = -1;
        runOther({QString::fromLatin1(kDeleteArg)}, &exitCode);
        QCOMPARE(exitCode, 0);
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QString());
        QVERIFY(!deleteSettings(kApplication));

        runOther({QString::fromLatin1(kDeleteArg)}, &exitCode);
        QCOMPARE(exitCode, 1);
    }
};

int main(int argc, char** argv) {
    // A second program started by the test shares its home.
    const testsupport::TestHome home;
    if (argc > 1 && QByteArray(argv[1]).startsWith("--")) {
        QCoreApplication app(argc, argv);
        return runAsOtherProgram(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestSettingsStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsstore.moc"
