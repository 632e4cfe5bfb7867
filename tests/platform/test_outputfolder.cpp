#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/FaultArming.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/RunAside.h"
#include "platform/outputfolder/OutputFolder.h"
#include "tests/support/BtrfsImage.h"
#include "tests/support/FatImage.h"
#include "tests/support/Files.h"
#include "tests/support/Mount.h"
#include "tests/support/SlowDisk.h"
#include "tests/support/TestHome.h"
#include "tests/support/TreeSnapshot.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

using platform::FolderFacts;
using platform::OutputFolder;
using platform::PlatformError;
namespace fault = platform::fault;

namespace {

// Every entry under folder, hidden ones included: what a user would find there.
QStringList entries(const QString& folder) {
    return testsupport::TreeSnapshot(folder).paths();
}

// Runs op; the error it threw, or nullopt.
std::optional<PlatformError> errorOf(const std::function<void()>& op) {
    try {
        op();
    } catch (const PlatformError& e) {
        return e;
    }
    return std::nullopt;
}

QString failureOf(const std::function<void()>& op) {
    const std::optional<PlatformError> error = errorOf(op);
    return error ? error->describe() : QString();
}

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(42);
    for (char& c : bytes) {
        c = static_cast<char>(gen.bounded(256));
    }
    return bytes;
}

}  // namespace

// The two ways a copy comes into the output folder: an unnamed file linked in
// once complete, or (where the filesystem has no unnamed files) a hidden
// partial file renamed without replacing. Both must hold the same promises.
class TestOutputFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempTree> tree_;
    QString at(const QString& name) const { return tree_->path(name); }

    void addWays() { QTest::addColumn<bool>("partialFiles"); }
    // Armed for as long as the result lives.
    static std::optional<fault::Armed> chooseWay(bool partialFiles) {
        if (!partialFiles) {
            return std::nullopt;
        }
        return std::optional<fault::Armed>(std::in_place, fault::Point::UnnamedFile, 0, EOPNOTSUPP);
    }

private slots:
    void init() {
        tree_ = std::make_unique<testsupport::TempTree>();
        tree_->makeDir("out");
        tree_->writeFile("harbor0003.jpg", QByteArray(300 * 1024, 'h'));
        tree_->writeFile("mill0001.bmp", "mill");
    }

    void copiesAppearUnderTheirNames_data() {
        addWays();
        QTest::newRow("unnamed file") << false;
        QTest::newRow("partial file") << true;
    }
    void copiesAppearUnderTheirNames() {
        QFETCH(bool, partialFiles);
        const auto way = chooseWay(partialFiles);
        OutputFolder out(at("out"));

        const platform::FileStamp id =
            out.copyIn(QFile::encodeName(at("harbor0003.jpg")), QStringLiteral("harbor0000.jpg"));
        out.copyIn(QFile::encodeName(at("mill0001.bmp")), QStringLiteral("mill0000.bmp"));
        out.flush();

        QCOMPARE(entries(at("out")), (QStringList{"harbor0000.jpg", "mill0000.bmp"}));
        QCOMPARE(testsupport::readFile(at("out/harbor0000.jpg")),
                 testsupport::readFile(at("harbor0003.jpg")));
        QCOMPARE(testsupport::readFile(at("out/mill0000.bmp")), QByteArray("mill"));
#ifdef Q_OS_UNIX
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(at("out/harbor0000.jpg")).constData(), &info), 0);
        QCOMPARE(id.inode, quint64(info.st_ino));
#else
        Q_UNUSED(id);
#endif
    }

    void copiesKeepEveryByteAndLeaveTheSource_data() {
        addWays();
        QTest::addColumn<qsizetype>("size");
        for (const bool partial : {false, true}) {
            const char* way = partial ? "partial file" : "unnamed file";
            QTest::addRow("%s, empty", way) << partial << qsizetype(0);
            QTest::addRow("%s, small", way) << partial << qsizetype(17);
            QTest::addRow("%s, several MB", way) << partial << qsizetype(5 * 1024 * 1024 + 3);
        }
    }
    void copiesKeepEveryByteAndLeaveTheSource() {
        QFETCH(bool, partialFiles);
        QFETCH(qsizetype, size);
        const QByteArray bytes = randomBytes(size);
        tree_->writeFile("harbor0012.jpg", bytes);
        const auto way = chooseWay(partialFiles);
        OutputFolder out(at("out"));

        std::optional<platform::ContentHash> digest;
        out.copyIn(QFile::encodeName(at("harbor0012.jpg")), "harbor0000.jpg", {}, &digest);

        QCOMPARE(testsupport::readFile(at("out/harbor0000.jpg")), bytes);
        QCOMPARE(testsupport::readFile(at("harbor0012.jpg")), bytes);
#ifdef Q_OS_UNIX
        // The source's digest, taken beside its copy.
        QVERIFY(digest);
        QCOMPARE(*digest, platform::hashBytes(bytes));
#endif
    }

    // A source whose digest cannot be read beside its copy is copied all the
    // same; its digest is left to be taken later.
    void aDigestThatCannotBeReadLeavesTheCopy() {
        OutputFolder out(at("out"));
        std::optional<platform::ContentHash> digest;
        {
            const fault::Armed unreadable(fault::Point::ReadToCompare, 0, EIO);
            out.copyIn(QFile::encodeName(at("mill0001.bmp")), "mill0000.bmp", {}, &digest);
        }
        QVERIFY(!digest);
        QCOMPARE(testsupport::readFile(at("out/mill0000.bmp")), QByteArray("mill"));
    }

#ifdef Q_OS_LINUX
    // Kernel copies report nothing to copy for files whose size the system
    // gives as 0; the copy must still hold their bytes.
    void copyOfAFileWithoutKnownSize() {
        OutputFolder out(at("out"));
        out.copyIn("/proc/version", "version");
        QVERIFY(!testsupport::readFile(at("out/version")).isEmpty());
        QCOMPARE(testsupport::readFile(at("out/version")),
                 testsupport::readFile(QStringLiteral("/proc/version")));
    }
#endif

    void aMissingFolderCannotBeOpened() {
        const std::optional<PlatformError> e = errorOf([&] { OutputFolder out(at("nowhere")); });
        QVERIFY(e);
        QCOMPARE(e->operation(), QStringLiteral("Open output folder"));
        QCOMPARE(e->paths(), QStringList{at("nowhere")});
        QVERIFY(!e->reason().isEmpty());
    }

    // Whatever fails, nothing of the copy is left under any name, and what
    // stood in the folder before stands unchanged.
    void aFailedCopyLeavesNothing_data() {
        addWays();
        QTest::addColumn<int>("point");  // -1: a real failure, none made
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");  // the copy's name
        const int open = int(fault::Point::OpenSource);
        const int write = int(fault::Point::WriteCopy);
        const int place = int(fault::Point::PlaceCopy);
        const char* shot = "harbor0003.jpg";
        for (const bool partial : {false, true}) {
            const char* way = partial ? "partial file, " : "unnamed file, ";
            QTest::addRow("%ssource vanished", way) << partial << open << ENOENT << shot << "a.jpg";
            QTest::addRow("%ssource refused", way) << partial << open << EACCES << shot << "a.jpg";
            QTest::addRow("%sdisk full", way) << partial << write << ENOSPC << shot << "a.jpg";
            QTest::addRow("%snaming refused", way) << partial << place << EACCES << shot << "a.jpg";
            QTest::addRow("%sname taken", way) << partial << -1 << 0 << shot << "fox.jpg";
            QTest::addRow("%sonto its own source", way) << partial << -1 << 0 << "out/fox.jpg"
                                                        << "fox.jpg";
            QTest::addRow("%smissing source", way) << partial << -1 << 0 << "missing.jpg"
                                                   << "a.jpg";
            QTest::addRow("%sfolder as source", way) << partial << -1 << 0 << "folder"
                                                     << "a.jpg";
        }
    }
    void aFailedCopyLeavesNothing() {
        QFETCH(bool, partialFiles);
        QFETCH(int, point);
        QFETCH(int, error);
        QFETCH(QString, source);
        QFETCH(QString, name);
        tree_->writeFile("out/fox.jpg", "the user's fox");
        tree_->makeDir("folder");
        const testsupport::TreeSnapshot before(at("out"));
        const auto way = chooseWay(partialFiles);
        std::optional<fault::Armed> armed;
        if (point >= 0) {
            armed.emplace(fault::Point(point), 1, error);
        }
        OutputFolder out(at("out"));

        const std::optional<PlatformError> e =
            errorOf([&] { out.copyIn(QFile::encodeName(at(source)), name); });

        QVERIFY(e);
        QCOMPARE(e->operation(), QStringLiteral("Copy file"));
        // The copy's path as the output folder joins it, in the system's form.
        QCOMPARE(e->paths(),
                 (QStringList{at(source), QDir::toNativeSeparators(at("out/" + name))}));
        QVERIFY(!e->reason().isEmpty());
        QVERIFY2(
            e->describe().startsWith("Copy file failed: " + QDir::toNativeSeparators(at(source))),
            qPrintable(e->describe()));
        QCOMPARE(before.changes(), QString());
    }

#ifdef Q_OS_UNIX
    // Only the regular file the plan found is read: a pipe put in its place
    // would hold the run in open() for good, a device (a link to /dev/zero)
    // would feed it without end, another file is not the one planned. Each
    // is refused at once, with nothing left in the folder.
    void onlyThePlannedRegularFileIsRead_data() {
        QTest::addColumn<QString>("swap");
        QTest::addColumn<QString>("reason");  // "" when the copy is made
        QTest::newRow("the planned file") << ""
                                          << "";
        QTest::newRow("a pipe in its place") << "pipe"
                                             << "It is not a regular file";
        QTest::newRow("a device in its place") << "device"
                                               << "It is not a regular file";
        QTest::newRow("another file in its place") << "other"
                                                   << "Another file stands";
    }
    void onlyThePlannedRegularFileIsRead() {
        QFETCH(QString, swap);
        QFETCH(QString, reason);
        const QString source = at("harbor0003.jpg");
        const QByteArray bytes = QFile::encodeName(source);
        const platform::FileStamp planned =
            platform::stampOf(bytes).value_or(platform::FileStamp{});
        QVERIFY(planned.known());
        if (swap == "pipe") {
            QVERIFY(QFile::remove(source));
            QCOMPARE(::mkfifo(bytes.constData(), 0600), 0);
        } else if (swap == "device") {
            QVERIFY(QFile::remove(source));
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), source));
        } else if (swap == "other") {
            // Made before the old one goes, so that it cannot get its inode.
            tree_->writeFile("other.jpg", "another");
            QCOMPARE(::rename(QFile::encodeName(at("other.jpg")).constData(), bytes.constData()),
                     0);
        }
        OutputFolder out(at("out"));

        const QString failure = failureOf([&] { out.copyIn(bytes, "harbor0000.jpg", planned); });

        if (reason.isEmpty()) {
            QCOMPARE(failure, QString());
            QCOMPARE(entries(at("out")), QStringList{"harbor0000.jpg"});
            return;
        }
        QVERIFY2(failure.startsWith("Copy file failed: " + source + " -> ") &&
                     failure.contains(": " + reason),
                 qPrintable(failure));
        QCOMPARE(entries(at("out")), QStringList{});
    }
#endif

    // Ctrl+C does not wait for a flush that takes long (a slow stick): the
    // wait ends at once, and the flush goes on by itself.
    void aLongFlushIsNotWaitedForOnceInterrupted() {
        const auto release = std::make_shared<std::atomic<bool>>(false);
        {
            const platform::InterruptScope scope;
            std::thread asker([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                platform::requestInterruption(SIGINT);
            });
            const int result = platform::callUnlessInterrupted([release] {
                while (!*release) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                return 0;
            });
            asker.join();
            QCOMPARE(result, EINTR);
            *release = true;
        }
        // Without an interruption the call's own result comes back.
        QCOMPARE(platform::callUnlessInterrupted([] { return EIO; }), EIO);
    }

    void anInterruptedCopyLeavesNothing() {
        tree_->writeFile("big.jpg", QByteArray(24 << 20, 'b'));
        const platform::InterruptScope scope;
        platform::requestInterruption(SIGINT);
        OutputFolder out(at("out"));

        const QString failure =
            failureOf([&] { out.copyIn(QFile::encodeName(at("big.jpg")), "big0000.jpg"); });

        QVERIFY2(failure.endsWith(": Interrupted"), qPrintable(failure));
        QCOMPARE(entries(at("out")), QStringList{});
    }

    // Taking a copy back removes that file only: another file that has come
    // to stand under its name stays.
    void removeTakesBackOnlyItsOwnCopy() {
        OutputFolder out(at("out"));
        const platform::FileStamp mine = out.copyIn(QFile::encodeName(at("mill0001.bmp")), "a.bmp");
        const platform::FileStamp other =
            out.copyIn(QFile::encodeName(at("mill0001.bmp")), "b.bmp");
        QVERIFY(QFile::remove(at("out/b.bmp")));
        tree_->writeFile("out/b.bmp", "the user's b");

        out.remove(QStringLiteral("a.bmp"), mine);
        const QString failure = failureOf([&] { out.remove(QStringLiteral("b.bmp"), other); });
        out.remove(QStringLiteral("a.bmp"), mine);  // gone already: nothing to do

#ifdef Q_OS_UNIX
        QVERIFY2(failure.contains("Another file"), qPrintable(failure));
        QCOMPARE(entries(at("out")), QStringList{"b.bmp"});
        QCOMPARE(testsupport::readFile(at("out/b.bmp")), QByteArray("the user's b"));
#else
        Q_UNUSED(failure);
#endif
    }

    void factsOfAFolder() {
        tree_->writeFile("out/.hidden", "h");
        tree_->writeFile("out/harbor0000.jpg", "h");
        tree_->makeDir("out/sub");

        const FolderFacts facts = platform::readFolderFacts(at("out"), true);
        QStringList names = facts.names;
        names.sort();
        QCOMPARE(names, (QStringList{".hidden", "harbor0000.jpg", "sub"}));
        // The test folder's filesystem tells case apart, but folds it on Windows.
        const bool folds = !testsupport::kPosix;
        QCOMPARE(facts.foldsCase, folds);
        QVERIFY(facts.maxNameBytes >= 255);

        // An empty folder is probed with a file of its own, which goes again.
        const FolderFacts empty = platform::readFolderFacts(at("empty-made"), false);
        QCOMPARE(empty.names, QStringList{});
        tree_->makeDir("empty");
        QCOMPARE(platform::readFolderFacts(at("empty"), true).foldsCase, folds);
        QCOMPARE(entries(at("empty")), QStringList{});
    }

    // On a slow disk the copies wait for it: never more than the least bound
    // on unwritten bytes (the disk takes less than it in half a second) plus
    // the copies in flight is on its way at once, and the progress reaches
    // every copy before the flush.
    void copiesWaitForASlowDisk() {
#ifdef Q_OS_LINUX
        const testsupport::SlowDisk disk(tree_->path(), qint64(8) << 20);
        if (!disk.mounted()) {
            QSKIP(qPrintable(disk.whyNot()));
        }
        constexpr int kFiles = 28;
        constexpr int kInFlight = 4;
        constexpr qint64 kFileSize = qint64(1) << 20;
        constexpr qint64 kLeastBound = qint64(16) << 20;
        tree_->writeFile("shot.jpg", randomBytes(kFileSize));
        const QByteArray source = QFile::encodeName(at("shot.jpg"));

        OutputFolder out(disk.path());
        std::atomic<int> next = 0;
        std::atomic<int> failures = 0;
        std::vector<std::thread> workers;
        for (int i = 0; i < kInFlight; ++i) {
            workers.emplace_back([&] {
                for (int n = next++; n < kFiles; n = next++) {
                    if (errorOf(
                            [&] { out.copyIn(source, QStringLiteral("harbor%1.jpg").arg(n)); })) {
                        ++failures;
                    }
                }
            });
        }
        platform::WriteProgress seen;
        double mostUnwritten = 0;
        while (seen.written < kFiles && failures == 0) {
            seen = out.waitForProgress(seen, std::chrono::milliseconds(10));
            mostUnwritten = std::max(mostUnwritten, double(seen.copied) - seen.written);
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        out.flush();

        QCOMPARE(failures.load(), 0);
        QCOMPARE(seen.copied, qint64(kFiles));
        QVERIFY2(
            mostUnwritten * kFileSize <= double(kLeastBound + kInFlight * kFileSize),
            qPrintable(QStringLiteral("%1 copies were on their way at once").arg(mostUnwritten)));
        QVERIFY2(mostUnwritten >= 2, "the disk's progress was never seen behind the copies");
        QCOMPARE(testsupport::readFile(disk.path() + "/harbor27.jpg"),
                 testsupport::readFile(at("shot.jpg")));
#else
        QSKIP("the throttled loop disk is Linux's");
#endif
    }

    // The folder tells its copies to be clones only once one shared its
    // source's blocks: a copy from another filesystem does not.
    void clonesAreToldApart() {
        const testsupport::BtrfsImage disk(at("disk"), at("clones.img"));
        if (disk.skipped()) {
            QSKIP(qPrintable(*disk.skipped()));
        }
        QVERIFY2(disk.mounted(), qPrintable(disk.whyNot()));
        testsupport::writeFile(at("disk/harbor0001.jpg"), randomBytes(256 << 10));
        QVERIFY(QDir().mkdir(at("disk/out")));
        {
            OutputFolder out(at("disk/out"));
            out.copyIn(QFile::encodeName(at("harbor0003.jpg")), "harbor0000.jpg");
            QVERIFY(!out.copiesShareBlocks());
            out.copyIn(QFile::encodeName(at("disk/harbor0001.jpg")), "harbor0001.jpg");
            QVERIFY(out.copiesShareBlocks());
            out.flush();
        }
        QCOMPARE(testsupport::readFile(at("disk/out/harbor0001.jpg")),
                 testsupport::readFile(at("disk/harbor0001.jpg")));
    }

    // A FAT stick: no unnamed files, no hard links, and letter case folded.
    void onAFatStick() {
        testsupport::FatImage fat;
        if (!fat.mounted()) {
            QSKIP(qPrintable(fat.whyNot()));
        }
        QVERIFY(platform::readFolderFacts(fat.path(), true).foldsCase);
        // A folder not made yet is probed in the nearest folder above it.
        QVERIFY(platform::readFolderFacts(fat.path() + "/shots", true).foldsCase);
        QVERIFY(!platform::readFolderFacts(fat.path() + "/shots", false).foldsCase);
        QCOMPARE(entries(fat.path()), QStringList{});

        {
            OutputFolder out(fat.path());
            out.copyIn(QFile::encodeName(at("harbor0003.jpg")), "harbor0000.jpg");
            const QString failure = failureOf(
                [&] { out.copyIn(QFile::encodeName(at("mill0001.bmp")), "HARBOR0000.JPG"); });
            QVERIFY2(!failure.isEmpty(), "a name taken in another case must be refused");
            out.flush();
        }
        QCOMPARE(entries(fat.path()), QStringList{"harbor0000.jpg"});
        QCOMPARE(testsupport::readFile(fat.path() + "/harbor0000.jpg"),
                 testsupport::readFile(at("harbor0003.jpg")));
        const FolderFacts facts = platform::readFolderFacts(fat.path(), false);
        QVERIFY(facts.foldsCase);  // told by the entry now
    }
};

SORVIND_TEST_GUILESS_MAIN(TestOutputFolder)
#include "test_outputfolder.moc"
