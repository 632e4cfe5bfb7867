// The shared test helpers themselves: a snapshot that missed a change would
// make every test built on it pass for nothing.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "settings/SettingsStore.h"
#include "tests/support/FaultFs.h"
#include "tests/support/Files.h"
#include "tests/support/Mount.h"
#include "tests/support/TestHome.h"
#include "tests/support/TreeSnapshot.h"

using testsupport::TempTree;
using testsupport::TreeSnapshot;

// Qt Test runs the private slots as test cases. A slot whose name ends in _data fills a table, and
// the slot of the same name without the ending runs once per row, reading its columns with QFETCH.
// Cases that need root or a working mount skip themselves where that is not to be had.
class TestSupport : public QObject {
    Q_OBJECT

private slots:
    void homeIsTheTestsOwn() {
        const QString home = qEnvironmentVariable("HOME");
        // The checks below compare against HOME and would prove nothing if HOME were the user's
        // own; the marker file tells the two apart.
        QVERIFY(QFile::exists(home + "/.sorvind-test-home"));
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME"}) {
            // The slash keeps a sibling such as /tmp/home2 from passing as inside /tmp/home. An
            // unset variable reads as "" and fails as well.
            QVERIFY2(qEnvironmentVariable(variable).startsWith(home + u'/'), variable);
        }
#ifdef Q_OS_WIN
        // The store is in the registry, under HKEY_CURRENT_USER, which is the
        // test's own key meanwhile: the user's folders read from it are the
        // home's.
        QVERIFY2(settings::storeLocation(settings::kApplication).contains("HKEY_CURRENT_USER"),
                 qPrintable(settings::storeLocation(settings::kApplication)));
        const QSettings shellFolders(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
            "CurrentVersion\\Explorer\\User Shell Folders",
            QSettings::NativeFormat);
        // The registry value holds backslashes while home is compared with forward ones, so it is
        // converted first.
        QVERIFY(QDir::fromNativeSeparators(shellFolders.value("Local AppData").toString())
                    .startsWith(home + u'/'));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                    .startsWith(home + u'/'));
#else
        QVERIFY(settings::storeLocation(settings::kApplication).startsWith(home + u'/'));
#endif
    }

    // A change is "verb:path", carried out by the test below; reported is the exact text that
    // changes() must then return.
    void snapshotSeesEveryChange_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reported");
        QTest::newRow("nothing") << ""
                                 << "";
        // The write moves the file's time too, yet one line is expected: a path whose bytes differ
        // is not listed as modified besides.
        QTest::newRow("bytes") << "write:A/a.jpg"
                               << "bytes changed: A/a.jpg";
        QTest::newRow("same bytes, new time") << "date:A/a.jpg"
                                              << "modified: A/a.jpg";
        QTest::newRow("file added") << "add:A/new.jpg"
                                    << "added A/new.jpg";
        QTest::newRow("file removed") << "remove:A/a.jpg"
                                      << "removed A/a.jpg";
        QTest::newRow("hidden file added") << "add:B/.hidden"
                                           << "added B/.hidden";
        QTest::newRow("empty folder added") << "mkdir:C"
                                            << "added C/";
    }

    void snapshotSeesEveryChange() {
        QFETCH(QString, change);
        QFETCH(QString, reported);
        const TempTree tree;
        tree.makeFiles({"A/a.jpg", "B/b.jpg"});
        // A time long past, so that a file written during the test differs from it however coarse
        // the filesystem's clock is.
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
        for (const char* entry : {"A/a.jpg", "B/b.jpg", "A", "B"}) {
            testsupport::setModified(tree.path(entry), old);
        }
        const TreeSnapshot before(tree.path());
        QCOMPARE(before.paths(), (QStringList{"A/", "A/a.jpg", "B/", "B/b.jpg"}));
        // makeFiles() was given no contents; the file holds its own relative path.
        QCOMPARE(before.bytes("A/a.jpg"), QByteArray("A/a.jpg"));

        // "write:A/a.jpg" splits into "write" and "A/a.jpg". The empty change of the first row
        // matches no branch, so nothing is done.
        const QString verb = change.section(u':', 0, 0);
        const QString path = tree.path(change.section(u':', 1));
        if (verb == u"write") {
            testsupport::writeFile(path, "other");
        } else if (verb == u"date") {
            testsupport::setModified(path, old.addSecs(1));
        } else if (verb == u"add") {
            testsupport::writeFile(path);
        } else if (verb == u"remove") {
            QVERIFY(QFile::remove(path));
        } else if (verb == u"mkdir") {
            tree.makeDir(change.section(u':', 1));
        }
        // A folder's own time follows what is added to or removed from it.
        for (const char* folder : {"A", "B"}) {
            // Without this, adding A/new.jpg would also report "modified: A/" and the single
            // expected line would not match.
            testsupport::setModified(tree.path(folder), old);
        }

        QCOMPARE(before.changes(), reported);
        // The operator must agree with the text: equal exactly when nothing is reported.
        QCOMPARE(before == TreeSnapshot(tree.path()), reported.isEmpty());
    }

    void filesInListsFilesOnly() {
        const TempTree tree;
        tree.makeFiles("A", {"b.jpg", ".a", "C.bmp"});
        tree.makeDir("A/sub");
        // Names are sorted by character code, not by alphabet: "." before "C" before "b". The
        // hidden file is listed, the folder sub is not.
        QCOMPARE(testsupport::filesIn(tree.path("A")), (QStringList{".a", "C.bmp", "b.jpg"}));
        QCOMPARE(testsupport::readFile(tree.path("A/b.jpg")), QByteArray("A/b.jpg"));
        // A file that cannot be read gives this text instead of "", so it cannot pass for an empty
        // file.
        QCOMPARE(testsupport::readFile(tree.path("A/missing")), QByteArray("<unreadable>"));
    }

#ifdef Q_OS_LINUX
    // A mount goes with its guard, and so does the folder the guard made for
    // it; a file that keeps it busy for a moment is waited for.
    void aMountGoesWithItsGuard_data() {
        QTest::addColumn<int>("busyMs");  // how long a file stays open on it
        QTest::newRow("idle") << 0;
        QTest::newRow("a file open on it for a moment") << 300;
    }
    void aMountGoesWithItsGuard() {
        QFETCH(int, busyMs);
        if (::geteuid() != 0) {
            QSKIP("mounting needs root");
        }
        const TempTree tree;
        const QString point = tree.path("disk");
        // Declared outside the block so that it outlives the guard and the thread that closes it.
        // Nothing is opened until the mount stands, or the file would lie in the folder beneath.
        QFile open(point + "/open.jpg");
        std::thread closer;
        {
            testsupport::Mount disk(point, {"mount", "-t", "tmpfs", "tmpfs", point});
            QVERIFY2(disk.mounted(), qPrintable(disk.whyNot()));
            // Shows that point is a filesystem of its own and not just a folder on the temporary
            // one.
            QCOMPARE(QStorageInfo(point).rootPath(), point);
            if (busyMs > 0) {
                QVERIFY(open.open(QIODevice::WriteOnly));
                // Closes the file from another thread while unmount() below is already waiting for
                // it.
                closer = std::thread([&open, busyMs] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(busyMs));
                    open.close();
                });
            }
            const QString why = disk.unmount();
            if (closer.joinable()) {
                // Joined before the result is checked: a failing QVERIFY2 returns at once, and
                // destroying a joinable std::thread ends the program.
                closer.join();
            }
            QVERIFY2(why.isEmpty(), qPrintable(why));
            QCOMPARE(disk.unmount(), QString());  // done once
        }
        QVERIFY(!QFileInfo::exists(point));
        // The tree is again on the same filesystem as the temporary folder, so no mount is left
        // over it.
        QCOMPARE(QStorageInfo(tree.path()).rootPath(), QStorageInfo(QDir::tempPath()).rootPath());
    }

    // A file that keeps it busy for good: the guard detaches the mount all the
    // same, and fails the test it ends in.
    void aMountThatStaysBusyFailsTheTest() {
        if (::geteuid() != 0) {
            QSKIP("mounting needs root");
        }
        const TempTree tree;
        const QString point = tree.path("disk");
        // Constructed before disk, hence destroyed after it: the file is still open when the
        // guard's destructor unmounts.
        QFile open(point + "/open.jpg");
        {
            const testsupport::Mount disk(point, {"mount", "-t", "tmpfs", "tmpfs", point});
            QVERIFY2(disk.mounted(), qPrintable(disk.whyNot()));
            QVERIFY(open.open(QIODevice::WriteOnly));
            // The expected failure comes from disk's destructor at the closing brace, so this must
            // stand last in the block. Continue lets the check after it run. Should the guard
            // report nothing, the expectation falls on that next check, whose pass then counts as
            // a failure.
            QEXPECT_FAIL("", "the guard reports the mount it had to detach", Continue);
        }
        QVERIFY(!QFileInfo::exists(point));
    }
#endif

#ifdef Q_OS_UNIX
    // Each fault of the fault filesystem, as a reader sees it.
    void theFaultFilesystemMisbehavesAsAsked() {
        const QByteArray bytes(100000, 'a');
        {
            // The limit holds for every file, the corruption only for names containing "bad", so
            // good.jpg shows short reads alone.
            testsupport::FaultFs fs({"--short-reads=1000", "--corrupt=bad"});
            if (!fs.mounted()) {
                QSKIP(qPrintable(fs.whyNot()));
            }
            // Written through source(), past the mount, so the files hold the plain bytes and only
            // reads through path() meet the faults.
            testsupport::writeFile(fs.source() + "/good.jpg", bytes);
            testsupport::writeFile(fs.source() + "/bad.jpg", bytes);
            const int fd = ::open(QFile::encodeName(fs.path() + "/good.jpg").constData(), O_RDONLY);
            QVERIFY(fd >= 0);
            char buffer[4096];
            // 4096 bytes are asked for and 1000 answered, though 100000 are there.
            QCOMPARE(::read(fd, buffer, sizeof buffer), ssize_t(1000));
            ::close(fd);
            // A reader that goes on until the end still gets everything, here in pieces of at most
            // 1000 bytes.
            QCOMPARE(testsupport::readFile(fs.path() + "/good.jpg"), bytes);
            // Inverting 'a' (0x61) gives 0x9E, in each of the 100000 places.
            QCOMPARE(testsupport::readFile(fs.path() + "/bad.jpg"), QByteArray(100000, ~'a'));
        }
        {
            testsupport::FaultFs fs({"--fake-times", "--end-reads-at=10"});
            // A failed mount is an error from here on, no longer a reason to skip: the first block
            // has shown that mounting works.
            QVERIFY2(fs.mounted(), qPrintable(fs.whyNot()));
            testsupport::writeFile(fs.source() + "/a.jpg", bytes);
            struct stat info;
            QCOMPARE(::stat(QFile::encodeName(fs.path() + "/a.jpg").constData(), &info), 0);
            QCOMPARE(info.st_size, off_t(bytes.size()));
            QCOMPARE(info.st_mtim.tv_nsec, 0L);
            QCOMPARE(info.st_ctim.tv_sec, info.st_mtim.tv_sec);
            // The first read is cut to 10 bytes and the next, at offset 10, answers 0, although
            // stat() gave the full size above.
            QCOMPARE(testsupport::readFile(fs.path() + "/a.jpg"), QByteArray(10, 'a'));
        }
        {
            testsupport::FaultFs fs({"--no-noreplace", "--link-error=5", "--hide=secret"});
            QVERIFY2(fs.mounted(), qPrintable(fs.whyNot()));
            testsupport::writeFile(fs.source() + "/a", "a");
            testsupport::writeFile(fs.source() + "/secret", "s");
            const QByteArray a = QFile::encodeName(fs.path() + "/a");
            const QByteArray b = QFile::encodeName(fs.path() + "/b");
            QVERIFY(!QFileInfo::exists(fs.path() + "/secret"));
            // b does not exist, so the refusal can only come from the flag. The file a stays where
            // it is for the link below.
            QCOMPARE(
                ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE),
                -1);
            QCOMPARE(errno, EINVAL);
            QCOMPARE(::link(a.constData(), b.constData()), -1);
            QCOMPARE(errno, EIO);
            // The lookup says the name is free, so the exclusive create goes through to the source
            // folder, where the file stands.
            QCOMPARE(::open(QFile::encodeName(fs.path() + "/secret").constData(),
                            O_WRONLY | O_CREAT | O_EXCL, 0600),
                     -1);
            QCOMPARE(errno, EEXIST);
        }
        {
            // A blocked read stays blocked until the filesystem is aborted.
            testsupport::FaultFs fs({"--block=stuck"});
            QVERIFY2(fs.mounted(), qPrintable(fs.whyNot()));
            testsupport::writeFile(fs.source() + "/stuck.jpg", bytes);
            // read() returns a count or -1, so -2 can only mean that it has not answered yet.
            std::atomic<ssize_t> got{-2};
            std::thread reader([&] {
                const int fd =
                    ::open(QFile::encodeName(fs.path() + "/stuck.jpg").constData(), O_RDONLY);
                char buffer[16];
                got = ::read(fd, buffer, sizeof buffer);
                ::close(fd);
            });
            // Declared after reader, so it runs before the thread is destroyed, also when a check
            // below returns early. The abort has to precede the join, which would otherwise wait
            // for a read that never ends. On the passing path this is a second abort().
            const auto letGo = qScopeGuard([&] {
                fs.abort();
                reader.join();
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            QCOMPARE(got.load(), ssize_t(-2));
            fs.abort();
            while (got.load() == -2) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // The aborted read comes back as an error, not as an end of file, which would be 0.
            QCOMPARE(got.load(), ssize_t(-1));
        }
    }
#endif
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included at the end, where the
// class is complete.
SORVIND_TEST_GUILESS_MAIN(TestSupport)
#include "test_support.moc"
