/*
 * Checks the operations on single files and folders, which either do their work or throw a
 * PlatformError holding the operation, the paths and a reason, along with readability checks,
 * content hashes, separators and Windows name rules. Each test gets its own TempTree from init(),
 * and at() turns a short name into a full path inside it. Expected failures run through
 * expectFailure(), which hands the caught error back so that the caller can compare its parts. The
 * device and Windows name rules are checked from tables of strings alone.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ContentHash.h"
#include "platform/DeviceKind.h"
#include "platform/FileOps.h"
#include "platform/PlatformError.h"
#include "platform/WindowsNames.h"
#include "tests/support/Files.h"
#include "tests/support/TestHome.h"

using platform::PlatformError;

namespace {

// Runs op, which must throw; returns the error for the caller to look at.
PlatformError expectFailure(const std::function<void()>& op) {
    try {
        op();
    } catch (const PlatformError& e) {
        return e;
    }
    // An op that does not throw gives an error with no paths and no reason, so the caller's checks
    // fail. QFAIL cannot be used here, since it returns without a value.
    return PlatformError(QStringLiteral("<no failure>"), {}, QString());
}

}  // namespace

class TestFileOps : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempTree> tree_;
    QString at(const QString& name) const { return tree_->path(name); }

private slots:
    // Qt Test runs init() before each test function and each data row, so no test sees files left
    // by another; assigning the new tree destroys the one before.
    void init() { tree_ = std::make_unique<testsupport::TempTree>(); }
    // The current folder belongs to the whole process. Qt Test runs cleanup() after a failed test
    // too, so the next one never starts inside a tree that is about to be destroyed.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    // Which devices get their copies checked by default.
    void removableOrNetworkDevices_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sysPath");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("checked");
        // This path has neither a USB nor an MMC step in it, so the rows that use it turn on the
        // removable flag alone.
        const QString sata = QStringLiteral(
            "/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/"
            "block/sda/sda2");
        const QString usb = QStringLiteral(
            "/sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/"
            "block/sdb/sdb1");
        const QString sd = QStringLiteral(
            "/sys/devices/platform/soc/fe340000.mmc/mmc_host/mmc1/mmc1:aaaa/block/mmcblk1/"
            "mmcblk1p1");
        QTest::newRow("an inner disk") << "ext4" << sata << false << false;
        QTest::newRow("a USB stick") << "vfat" << usb << true << true;
        // The flag says fixed, and the usb steps in the path still make the answer true.
        QTest::newRow("a USB disk that calls itself fixed") << "exfat" << usb << false << true;
        QTest::newRow("an SD card") << "vfat" << sd << false << true;
        QTest::newRow("a removable disk elsewhere") << "ext4" << sata << true << true;
        QTest::newRow("NFS") << "nfs4" << QString() << false << true;
        QTest::newRow("a Windows share") << "cifs" << QString() << false << true;
        QTest::newRow("SSH") << "fuse.sshfs" << QString() << false << true;
        // Having no device path is not enough to count as a network: tmpfs has none either and
        // stays false.
        QTest::newRow("memory") << "tmpfs" << QString() << false << false;
    }

    void removableOrNetworkDevices() {
        QFETCH(QString, type);
        QFETCH(QString, sysPath);
        QFETCH(bool, removable);
        QFETCH(bool, checked);
        QCOMPARE(platform::removableOrNetwork(type, sysPath, removable), checked);
    }

    void renameGivesTheNewName() {
        testsupport::writeFile(at("harbor0003.jpg"), "shot");
        platform::renameFile(at("harbor0003.jpg"), at("harborxxx0.jpg"));
        QVERIFY(!QFile::exists(at("harbor0003.jpg")));
        QCOMPARE(testsupport::readFile(at("harborxxx0.jpg")), QByteArray("shot"));
    }

    // A plain POSIX rename() replaces an existing target without a word, so the contents of both
    // files are checked after the refusal.
    void renameNeverReplaces() {
        testsupport::writeFile(at("harborxxx0.jpg"), "new copy");
        testsupport::writeFile(at("harbor0000.jpg"), "earlier run");

        const PlatformError e = expectFailure(
            [&] { platform::renameFile(at("harborxxx0.jpg"), at("harbor0000.jpg")); });

        QCOMPARE(e.operation(), QStringLiteral("Rename file"));
        QCOMPARE(e.paths(), QStringList({at("harborxxx0.jpg"), at("harbor0000.jpg")}));
        QVERIFY(!e.reason().isEmpty());
        QCOMPARE(testsupport::readFile(at("harborxxx0.jpg")), QByteArray("new copy"));
        QCOMPARE(testsupport::readFile(at("harbor0000.jpg")), QByteArray("earlier run"));
    }

    // The target exists here as well, yet this is no clash: the refusal to replace must make an
    // exception for the file itself.
    void renameToTheSameNameChangesNothing() {
        testsupport::writeFile(at("harbor1000.jpg"), "shot");
        platform::renameFile(at("harbor1000.jpg"), at("harbor1000.jpg"));
        QCOMPARE(testsupport::readFile(at("harbor1000.jpg")), QByteArray("shot"));
        QCOMPARE(QDir(tree_->path()).entryList(QDir::Files), QStringList{"harbor1000.jpg"});
    }

    void renameOfMissingFileFails_data() {
        QTest::addColumn<QString>("newName");
        QTest::newRow("other name") << "b.jpg";
        // Renaming a file to its own name changes nothing, but the file must still exist, so equal
        // names alone are no reason to report success.
        QTest::newRow("same name") << "a.jpg";
    }
    void renameOfMissingFileFails() {
        QFETCH(QString, newName);
        const PlatformError e =
            expectFailure([&] { platform::renameFile(at("a.jpg"), at(newName)); });
        QCOMPARE(e.operation(), QStringLiteral("Rename file"));
        QVERIFY(!e.reason().isEmpty());
        QVERIFY(!QFile::exists(at(newName)));
    }

    void makeDirectoryMakesOneFolder() {
        platform::makeDirectory(at("out"));
        QVERIFY(platform::probePath(at("out")));
    }

    void makeDirectoryFails_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("existing folder") << "existing";
        QTest::newRow("existing file") << "file.jpg";
        // Only the last folder of a path is made, so a missing parent is an error.
        QTest::newRow("missing parent") << "missing/out";
    }
    void makeDirectoryFails() {
        QFETCH(QString, path);
        QVERIFY(QDir().mkdir(at("existing")));
        testsupport::writeFile(at("file.jpg"), "x");

        const PlatformError e = expectFailure([&] { platform::makeDirectory(at(path)); });

        QCOMPARE(e.operation(), QStringLiteral("Make directory"));
        QCOMPARE(e.paths(), QStringList{at(path)});
        QVERIFY(!e.reason().isEmpty());
        // In the row with a missing parent this shows that the failed call did not leave the
        // parent behind.
        QVERIFY(!platform::probePath(at("missing")));
    }

    void deleteFileTakesABareNameInTheCurrentFolder() {
        testsupport::writeFile(at("temp.dat"), "harbor\r\n");
        QVERIFY(QDir::setCurrent(tree_->path()));
        platform::deleteFile(QStringLiteral("temp.dat"));
        QVERIFY(!QFile::exists(at("temp.dat")));
    }

    void deleteFileOfMissingFileFails() {
        const PlatformError e = expectFailure([&] { platform::deleteFile(at("temp.dat")); });
        QCOMPARE(e.operation(), QStringLiteral("Delete file"));
        QCOMPARE(e.paths(), QStringList{at("temp.dat")});
        QVERIFY(!e.reason().isEmpty());
    }

    void probePath_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::newRow("folder") << "dir" << true;
        QTest::newRow("folder with separator") << "dir/" << true;
        // The answer is true for folders only, so a file that exists gives the same false as a
        // missing path.
        QTest::newRow("file") << "file.jpg" << false;
        QTest::newRow("missing") << "missing" << false;
    }
    void probePath() {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QVERIFY(QDir().mkdir(at("dir")));
        testsupport::writeFile(at("file.jpg"), "x");
        QCOMPARE(platform::probePath(at(name)), folder);
    }

    void probePathOfEmptyPathIsFalse() { QVERIFY(!platform::probePath(QString())); }

    // Many files asked at once get, each in its place, the answer each gets
    // asked alone: past the count that splits them among threads, with
    // missing files in every share, a folder that is gone, a file taken for a
    // folder, a dangling link and a file no one may read.
    void whyUnreadableOfManyFilesAnswersEachAsAlone() {
        // Each folder ends in a slash because the full path is made by joining the folder's bytes
        // and the file's name with nothing between. The number in a FolderFile is an index into
        // this list.
        const QList<QByteArray> folders{
            QFile::encodeName(at("A") + u'/'), QFile::encodeName(at("gone") + u'/'),
            QFile::encodeName(at("B") + u'/'), QFile::encodeName(at("plain.jpg") + u'/')};
        QVERIFY(QDir().mkpath(at("A")) && QDir().mkpath(at("B")));
        testsupport::writeFile(at("plain.jpg"), "x");
        QList<platform::FolderFile> files;
        constexpr int kInA = 20000;
        for (int i = 0; i < kInA; ++i) {
            const QByteArray name = QByteArray("harbor") + QByteArray::number(i) + ".jpg";
            files.append({0, name});
            if (i % 7 == 0) {  // most are missing, so no answer falls in place by chance
                const int fd = ::open((folders.at(0) + name).constData(), O_CREAT | O_WRONLY, 0644);
                QVERIFY(fd >= 0);
                ::close(fd);
            }
        }
        files.append({1, "harbor0001.jpg"});
        files.append({1, "harbor0002.jpg"});
        testsupport::writeFile(at("B/mill0001.jpg"), "x");
        testsupport::writeFile(at("B/mill0002.jpg"), "x");
#ifdef Q_OS_UNIX
        QCOMPARE(::chmod(QFile::encodeName(at("B/mill0002.jpg")).constData(), 0), 0);
        QCOMPARE(::symlink("nowhere.jpg", QFile::encodeName(at("B/mill0003.jpg")).constData()), 0);
#endif  // elsewhere mill0003 is just missing
        files.append({2, "mill0001.jpg"});
        files.append({2, "mill0002.jpg"});
        files.append({2, "mill0003.jpg"});
        files.append({2, "mill0004.jpg"});
        files.append({3, "quay0001.jpg"});
        // Index 0 again, and readable: 7 is divisible by seven, so the loop made harbor7.jpg.
        files.append({0, "harbor7.jpg"});  // a folder met again after others

        const std::vector<int> reasons = platform::readErrors(folders, files);

        QCOMPARE(qsizetype(reasons.size()), files.size());
        // In A the loop makes every seventh file, (20000 + 6) / 7 = 2858 of them, which leaves
        // 17142 missing. Five more failures are certain whoever runs the test, so the count must
        // reach 17147.
        int unreadable = 0;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const platform::FolderFile& file = files.at(i);
            const int alone = platform::readError(folders.at(file.folder) + file.name);
            QVERIFY2(reasons[size_t(i)] == alone,
                     qPrintable(QString::fromLatin1(file.name) + QStringLiteral(": ") +
                                platform::systemReason(reasons[size_t(i)]) +
                                QStringLiteral(" against ") + platform::systemReason(alone)));
            unreadable += alone == 0 ? 0 : 1;
        }
        // The missing ones at least: six in seven in A, the gone folder's two,
        // the dangling link, mill0004 and the one under a file (root may read
        // the locked one).
        QVERIFY2(unreadable >= kInA - (kInA + 6) / 7 + 2 + 1 + 1 + 1,
                 qPrintable(QString::number(unreadable)));
        // The first kInA answers belong to A, so this one is for the first name in the folder that
        // is gone.
        QCOMPARE(platform::systemReason(reasons[size_t(kInA)]),
                 QStringLiteral("No such file or directory"));
        QCOMPARE(reasons.back(), 0);  // harbor7.jpg is there
    }

    // The digest follows the bytes alone: the same bytes under another name
    // match, one byte changed anywhere (also past the first read block) does
    // not, and an empty file has XXH3-128's published digest of no input.
    void hashFileFollowsTheBytes() {
        // Three MiB and 17 bytes, so the size is no multiple of 1 MiB. The byte changed below is
        // the last but one, at offset 3145743, so a hash that stopped early or left out the short
        // tail would miss it.
        QByteArray big(3 * (1 << 20) + 17, 'x');
        testsupport::writeFile(at("a.jpg"), big);
        testsupport::writeFile(at("b.jpg"), big);
        big[big.size() - 2] = 'y';
        testsupport::writeFile(at("c.jpg"), big);
        testsupport::writeFile(at("empty.jpg"));

        QCOMPARE(platform::hashFile(at("a.jpg")), platform::hashFile(at("b.jpg")));
        QVERIFY(!(platform::hashFile(at("a.jpg")) == platform::hashFile(at("c.jpg"))));
        QCOMPARE(platform::hashFile(at("empty.jpg")).toHex(),
                 QStringLiteral("99aa06d3014798d86001c324468d497f"));
    }

    void hashFileOfMissingFileFails() {
        const PlatformError e = expectFailure([&] { platform::hashFile(at("gone.jpg")); });
        QCOMPARE(e.paths(), QStringList{at("gone.jpg")});
        QVERIFY(!e.reason().isEmpty());
        // "Read file failed: <path>: <reason>", the operation's name said once.
        QCOMPARE(e.operation(), QStringLiteral("Read file"));
        QVERIFY2(e.describe().startsWith(QStringLiteral("Read file failed: ") +
                                         QDir::toNativeSeparators(at("gone.jpg"))),
                 qPrintable(e.describe()));
    }

    void hashFromHex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("written") << QStringLiteral("0123456789abcdef0011223344556677") << true;
        QTest::newRow("upper case") << QStringLiteral("0123456789ABCDEF0011223344556677") << false;
        QTest::newRow("short") << QStringLiteral("0123456789abcdef") << false;
        // The length is right, a plus and 31 digits; only the sign is wrong, which a general
        // number parser could accept.
        QTest::newRow("sign") << QStringLiteral("+123456789abcdef0011223344556677") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void hashFromHex() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto hash = platform::ContentHash::fromHex(text);
        QCOMPARE(hash.has_value(), valid);
        // The comparison above leaves the function on a mismatch, so the optional holds a value
        // whenever valid is true; the digits must come back as they went in.
        if (valid)
            QCOMPARE(hash->toHex(), text);
    }

    // The names Windows refuses, on every system (only Windows applies them).
    void windowsNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("why");
        QTest::newRow("a plain path") << "C:\\Games\\shots" << QString();
        // The parts . and .. end in a dot but are steps in a path, not names, and the trailing
        // slash adds no name to refuse.
        QTest::newRow("slashes, dots") << "./shots/../all/" << QString();
        QTest::newRow("a network share") << "\\\\server\\share\\shots" << QString();
        // Device names count only as whole names: CONx and console just begin with CON, and com10
        // lies outside COM1 to COM9.
        QTest::newRow("a name like a device") << "console\\CONx\\com10" << QString();
        QTest::newRow("a colon past the drive")
            << "C:\\a:b"
            << "\"a:b\" holds :, which Windows does not allow in a name";
        QTest::newRow("a control character")
            << "shots\tall"
            << "\"shots\tall\" holds U+0009, which Windows does not allow in a name";
        // A part before the last is examined too: the bad name here is a folder in the middle.
        QTest::newRow("a trailing dot")
            << "C:/shots./all"
            << "\"shots.\" ends in a dot or a space, which Windows drops from a name";
        QTest::newRow("a trailing space")
            << "shots "
            << "\"shots \" ends in a dot or a space, which Windows drops from a name";
        QTest::newRow("a device") << "NUL"
                                  << "\"NUL\" is the name of a device on Windows";
        // The extension is set aside and case ignored, so Lpt9.txt is taken as LPT9; the message
        // still quotes the name as it was written.
        QTest::newRow("a device in any case, with an extension")
            << "x/Lpt9.txt"
            << "\"Lpt9.txt\" is the name of a device on Windows";
    }

    void windowsNames() {
        QFETCH(QString, path);
        QFETCH(QString, why);
        // No value means that Windows allows the path, which the rows write as an empty string.
        QCOMPARE(platform::whyWindowsRefusesPath(path).value_or(QString()), why);
    }

    void separators() {
#ifdef Q_OS_WIN
        QCOMPARE(platform::separator(), QChar(u'\\'));
        QVERIFY(platform::endsWithSeparator(QStringLiteral("C:\\")));
#else
        QCOMPARE(platform::separator(), QChar(u'/'));
        // Outside Windows a backslash is an ordinary character in a name, so it ends no folder.
        QVERIFY(!platform::endsWithSeparator(QStringLiteral("out\\")));
#endif
        // A forward slash counts as a separator on every system, Windows included.
        QVERIFY(platform::endsWithSeparator(QStringLiteral("/")));
        QVERIFY(platform::endsWithSeparator(QStringLiteral("out/")));
        QVERIFY(!platform::endsWithSeparator(QStringLiteral("out")));
        QVERIFY(!platform::endsWithSeparator(QString()));
    }
};

SORVIND_TEST_GUILESS_MAIN(TestFileOps)
#include "test_fileops.moc"
