#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

#include "settings/SettingsStore.h"
#include "tests/settings/StoreFaults.h"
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
const char kHoldLockArg[] = "--hold-lock";     // holds the store's lock until killed

using storefaults::Fault;
using Kind = settings::StoreError::Kind;

int runAsOtherProgram(int argc, char** argv) {
    const QByteArray mode = argv[1];
    if (mode == kReadArg) {
#ifdef Q_OS_WIN
        _setmode(_fileno(stdout), _O_BINARY);  // the value's line ends as they are
#endif
        const QByteArray value = getSetting(kApplication, kSection, kLastPathKey).toUtf8();
        std::fwrite(value.constData(), 1, static_cast<size_t>(value.size()), stdout);
        return 0;
    }
    if (mode == kWriteArg && argc > 2) {
        // Read whole: Windows hands argv over in its code page.
        saveSetting(kApplication, kSection, kLastPathKey, QCoreApplication::arguments().at(2));
        return 0;
    }
    if (mode == kDeleteArg) {
        return deleteSettings(kApplication) ? 0 : 1;
    }
    if (mode == kHoldLockArg) {
        QLockFile lock(settings::storeLocation(kApplication) + QStringLiteral(".lock"));
        if (!lock.tryLock(10000)) {
            return 3;
        }
        std::fputs("locked\n", stdout);
        std::fflush(stdout);
        QThread::sleep(120);
        return 0;
    }
    return 2;
}

#ifdef Q_OS_WIN
// The registry key the store is on Windows, relative to HKEY_CURRENT_USER.
const QString kStoreKey = QStringLiteral("Software\\") + kApplication;
#else
// Where the store lives on this system: a file.
QString storeFile() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kApplication).fileName();
}
#endif

// Whether anything of the store is there: its file, or on Windows its key.
bool storeThere() {
#ifdef Q_OS_WIN
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
        .childGroups()
        .contains(kApplication);
#else
    return QFile::exists(storeFile());
#endif
}

// The keys the store holds, read as another program would read them.
QStringList storedKeys() {
#ifdef Q_OS_WIN
    if (!storeThere()) {
        return {};  // QSettings would make the key to read it
    }
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\") + kStoreKey, QSettings::NativeFormat)
        .allKeys();
#else
    return QSettings(storeFile(), QSettings::IniFormat).allKeys();
#endif
}

}  // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private:
    // Runs this binary as a second process with the same home.
    QByteArray runOther(const QStringList& args, int* exitCode = nullptr) {
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), args);
        // After 30 seconds an empty result is returned and exitCode keeps its old value, so
        // callers should start it at something they do not expect.
        if (!other.waitForFinished(30000)) {
            qWarning("second process did not finish");
            return {};
        }
        if (exitCode) {
            *exitCode = other.exitCode();
        }
        // Standard output only, so warnings on standard error do not mix with the value.
        return other.readAllStandardOutput();
    }

    // Values that a settings file could change on the way through, shared by the test within one
    // process and the one across two.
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
        // QSettings uses a leading @ in INI files to mark encoded types, so plain text that begins
        // like one must not be decoded on reading.
        QTest::newRow("at sign prefix") << QStringLiteral("@Variant(\\0\\0\\0\\x7f)");
        QTest::newRow("line breaks") << QStringLiteral("line1\nline2\r\nline3\r");
        QTest::newRow("non-ASCII") << QStringLiteral("/Bilder/Übersicht/スクリーン/ёж/😀");
        QTest::newRow("looks like a number or bool") << QStringLiteral("0");
        QTest::newRow("true") << QStringLiteral("true");
        // 5001 characters: the slash and 5000 letters.
        QTest::newRow("long path") << (QStringLiteral("/") + QString(5000, QLatin1Char('d')));
    }

private slots:
    void init() {
        deleteSettings(kApplication);
        QVERIFY2(!storeThere(), qPrintable(settings::storeLocation(kApplication)));
    }

    void cleanupTestCase() { deleteSettings(kApplication); }

    // Guard: the store must never be the real user's.
    void storeIsInTheTestHome() {
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
        const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!configHome.isEmpty());
        QCOMPARE(storeFile(), QDir(configHome).filePath(QStringLiteral("Vantrel.conf")));
        // Computed without reading, and where QSettings keeps it.
        QCOMPARE(settings::storeLocation(kApplication), storeFile());
#elif defined(Q_OS_WIN)
        QCOMPARE(settings::storeLocation(kApplication),
                 QStringLiteral("\\HKEY_CURRENT_USER\\") + kStoreKey);
        // What this process stores there, a program that does not share the
        // test's key (reg.exe, which reads the user's own) never sees.
        const QString mark = QDir::toNativeSeparators(QDir::homePath());
        saveSetting(kApplication, kSection, kLastPathKey, mark);
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), mark);
        QProcess reg;
        reg.start(QStringLiteral("reg.exe"),
                  {QStringLiteral("query"), QStringLiteral("HKCU\\") + kStoreKey + u'\\' + kSection,
                   QStringLiteral("/v"), kLastPathKey});
        QVERIFY(reg.waitForFinished(30000));
        QCOMPARE(reg.exitStatus(), QProcess::NormalExit);
        const QString seen = QString::fromLocal8Bit(reg.readAllStandardOutput());
        QVERIFY2(!seen.contains(mark), qPrintable(seen));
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
        QVERIFY(!storeThere());
    }

    void saveReplacesEarlierValue() {
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/first"));
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/second"));
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QStringLiteral("/second"));
        QCOMPARE(storedKeys(), QStringList{QStringLiteral("Data/LastPath")});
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
        // This process wrote the value and the other one reads it, so it must have reached the
        // file and not just a cache in memory.
        QCOMPARE(QString::fromUtf8(runOther({QString::fromLatin1(kReadArg)})), value);

        // The suffix makes the value differ from the one saved here, for example "0/other" after
        // "0", so a stale read of our own value cannot pass.
        const QString otherValue = value + QStringLiteral("/other");
        runOther({QString::fromLatin1(kWriteArg), otherValue});
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), otherValue);
    }

    void deleteReportsWhetherAnythingWasStored() {
        // The result tells whether a value was there: false on an empty store, true after a save,
        // and false again on the second delete.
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
        QVERIFY(storedKeys().isEmpty());
        QVERIFY(!storeThere());
#ifndef Q_OS_WIN
        QVERIFY(!QFile::exists(storeFile() + QStringLiteral(".lock")));
#endif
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
        // This name begins with the application's own, so a delete that matched by prefix would
        // take the neighbour's store as well.
        const QString other = QStringLiteral("VantrelNeighbour");
        saveSetting(other, kSection, kLastPathKey, QStringLiteral("/keep"));
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/shots"));
        QVERIFY(deleteSettings(kApplication));
        QCOMPARE(getSetting(other, kSection, kLastPathKey), QStringLiteral("/keep"));
        // Removed here because init() clears only the store of kApplication.
        QVERIFY(deleteSettings(other));
    }

#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
    // A store kept elsewhere (a dotfile in the user's repository) and linked
    // into place is changed through the link, and the link stays.
    void linkedStore_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("targetThere");
        QTest::addColumn<bool>("result");  // what deleteSettings returns
        QTest::addColumn<QStringList>("keysAfter");
        // Null and empty mean different things here. A null array makes no claim about the
        // target's bytes, while an empty one demands that the target exists and holds nothing.
        QTest::addColumn<QByteArray>("targetAfter");  // when no keys are left

        QTest::newRow("save keeps the other section")
            << "save" << true << false << QStringList{"Data/LastPath=/new", "Other/Key=kept"}
            << QByteArray();
        // The link points at a file that does not exist yet; saving has to create it there and not
        // replace the link.
        QTest::newRow("save creates the missing target")
            << "save" << false << false << QStringList{"Data/LastPath=/new"} << QByteArray();
        // Every section of the application goes, the other one too; what is
        // left is the target, empty.
        QTest::newRow("delete empties the target")
            << "delete" << true << true << QStringList() << QByteArray("");
        // Nothing was stored, so the delete returns false, and it must not create the target
        // either.
        QTest::newRow("delete with nothing at the target")
            << "delete" << false << false << QStringList() << QByteArray();
    }
    void linkedStore() {
        QFETCH(QString, operation);
        QFETCH(bool, targetThere);
        QFETCH(bool, result);
        QFETCH(QStringList, keysAfter);
        QFETCH(QByteArray, targetAfter);
        const QString dotfiles = QDir::homePath() + QStringLiteral("/dotfiles");
        QVERIFY(QDir().mkpath(dotfiles));
        const QString target = dotfiles + QStringLiteral("/vantrel.ini");
        // The target lies outside the store's folder, so init() does not remove one left by an
        // earlier row that failed.
        QFile::remove(target);
        if (targetThere) {
            QVERIFY(storefaults::writeAll(target, storefaults::kValidStore));
        }
        QVERIFY(QFile::link(target, settings::storeLocation(kApplication)));

        if (operation == QLatin1String("save")) {
            saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/new"));
        } else {
            QCOMPARE(deleteSettings(kApplication), result);
        }

        const QFileInfo link(settings::storeLocation(kApplication));
        // Replacing the file by renaming a new one over it would turn the link into a regular
        // file, and this check would fail.
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), target);
        QStringList keys;
        // Opened by the target's own path, so the keys are known to be in the linked file.
        const QSettings stored(target, QSettings::IniFormat);
        for (const QString& key : stored.allKeys()) {
            keys << key + u'=' + stored.value(key).toString();
        }
        QCOMPARE(keys, keysAfter);
        // isNull() and not isEmpty(), as the expected empty file is an empty array that is not
        // null.
        if (!targetAfter.isNull()) {
            QVERIFY(QFileInfo(target).isFile());
            QCOMPARE(storefaults::readAll(target), targetAfter);
        } else if (keysAfter.isEmpty()) {
            QVERIFY(!QFileInfo::exists(target));
        }
        // The delete leaves the link in place. init() would not notice a link whose target is
        // gone, because exists() follows it, but creating the link for the next row would fail.
        QVERIFY(QFile::remove(settings::storeLocation(kApplication)));
        QFile::remove(target);
    }

    // A store that cannot be used is refused with the file's name and why,
    // and it stays exactly as it was. A write that cannot be made leaves no
    // file of its own behind either.
    void storeThatCannotBeUsed_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("reads");  // whether getSetting still reads it
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("says");  // a part of describe()

        // Nothing to read at all: every operation refuses it unread.
        QTest::newRow("garbled") << Fault::Garbled << false << Kind::Unparsable
                                 << "is not in the settings format";
        QTest::newRow("damaged: no text, a line without a key")
            << Fault::Damaged << false << Kind::Unparsable << "is not in the settings format";
        QTest::newRow("huge") << Fault::Huge << false << Kind::TooLarge
                              << "too large to be a settings file";
        QTest::newRow("a folder") << Fault::Folder << false << Kind::NotAFile
                                  << "is not a regular file";
        QTest::newRow("a FIFO") << Fault::Fifo << false << Kind::NotAFile
                                << "is not a regular file";
        // Readable, but no write gets through.
        QTest::newRow("lock folder")
            << Fault::LockFolder << true << Kind::Locked << "Vantrel.conf.lock could not be taken";
        QTest::newRow("immutable") << Fault::Immutable << true << Kind::NotWritable
                                   << "could not be written: Operation not permitted";
        QTest::newRow("read-only mount")
            << Fault::ReadOnlyMount << true << Kind::NotWritable << "Read-only file system";
        QTest::newRow("read-only file (chmod)")
            << Fault::ReadOnlyFile << true << Kind::NotWritable << "Permission denied";
        QTest::newRow("read-only folder (chmod)")
            << Fault::ReadOnlyFolder << true << Kind::NotWritable << "Permission denied";
    }
    void storeThatCannotBeUsed() {
        QFETCH(Fault, fault);
        QFETCH(bool, reads);
        QFETCH(Kind, kind);
        QFETCH(QString, says);
        const storefaults::StoreFault made(fault, settings::storeLocation(kApplication));
        if (!made.ready()) {
            QSKIP(qPrintable(made.whyNot()));
        }
        const QDir folder(QFileInfo(settings::storeLocation(kApplication)).absolutePath());
        const QStringList entriesMade =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const auto refused = [&](Kind expected, const std::function<void()>& operation) {
            try {
                operation();
            } catch (const settings::StoreError& e) {
                QCOMPARE(e.kind(), expected);
                QVERIFY2(e.describe().contains(settings::storeLocation(kApplication)),
                         qPrintable(e.describe()));
                QVERIFY2(e.describe().contains(says), qPrintable(e.describe()));
                return;
            }
            QFAIL("no error");
        };
        if (reads) {
            QCOMPARE(getSetting(kApplication, kSection, kLastPathKey),
                     QStringLiteral("/games/shots"));
        } else {
            refused(kind, [] { getSetting(kApplication, kSection, kLastPathKey); });
        }
        refused(kind,
                [] { saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/new")); });
        refused(kind, [] { deleteSettings(kApplication); });

        QVERIFY(made.untouched());
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 entriesMade);
    }

    // A lock another program holds and keeps: the write gives up and says so
    // instead of waiting for it.
    void lockHeldByAnotherProgram() {
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/shots"));
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHoldLockArg)});
        // Waits for the message and not just for the start, so the lock is certainly held before
        // the first write. The 20 seconds exceed the 10 the holder may spend getting it.
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readAllStandardOutput(), QByteArray("locked\n"));

        // Saving and deleting both need the lock, so each is tried against the same holder.
        for (const bool save : {true, false}) {
            try {
                if (save) {
                    saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/new"));
                } else {
                    deleteSettings(kApplication);
                }
                QFAIL("no error");
            } catch (const settings::StoreError& e) {
                QCOMPARE(e.kind(), Kind::Locked);
                // For this error the file named is the lock, not the store.
                QCOMPARE(e.file(), settings::storeLocation(kApplication) + QStringLiteral(".lock"));
            }
        }
        // The value is unchanged by both attempts, and reading works while the lock is held.
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QStringLiteral("/shots"));

        // A killed process cannot release its lock, so the lock file stays behind for the delete
        // below to deal with.
        holder.kill();
        QVERIFY(holder.waitForFinished(20000));
        // The lock of a program that is gone is taken over.
        QVERIFY(deleteSettings(kApplication));
    }
#endif

    // Uninstall may run while Sorvind is open: each sees the other's change.
    void changesOfAnotherProcessAreSeen() {
        saveSetting(kApplication, kSection, kLastPathKey, QStringLiteral("/shots"));
        // Not a code the second process returns, so a run that never finished cannot pass for a
        // successful delete.
        int exitCode = -1;
        runOther({QString::fromLatin1(kDeleteArg)}, &exitCode);
        QCOMPARE(exitCode, 0);
        // This process saved the value itself, so an empty result shows that it looked at the file
        // again.
        QCOMPARE(getSetting(kApplication, kSection, kLastPathKey), QString());
        QVERIFY(!deleteSettings(kApplication));

        // The store is already empty, so the other process reports 1, its code for nothing
        // deleted.
        runOther({QString::fromLatin1(kDeleteArg)}, &exitCode);
        QCOMPARE(exitCode, 1);
    }
};

int main(int argc, char** argv) {
    // A second program started by the test shares its home.
    const testsupport::TestHome home;
    // QTest's own options begin with a single dash, so two dashes tell the second-program commands
    // from an ordinary test run.
    if (argc > 1 && QByteArray(argv[1]).startsWith("--")) {
        QCoreApplication app(argc, argv);
        return runAsOtherProgram(argc, argv);
    }
    // The application object must exist before the tests run, because applicationFilePath(), used
    // to start the second process, depends on it.
    QCoreApplication app(argc, argv);
    TestSettingsStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsstore.moc"
