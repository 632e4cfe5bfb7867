// The cache of digests: what it gives for which stamp, and a cache file that
// cannot be used, whatever stands in its place.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <sys/stat.h>

#include "core/HashCache.h"
#include "platform/FileLook.h"
#include "platform/FileStamps.h"
#include "platform/PlatformError.h"
#include "tests/support/Files.h"
#include "tests/support/TestHome.h"

using core::HashCache;
using platform::ContentHash;
using platform::FileStamp;

namespace {

FileStamp stamp(quint64 inode) {
    return FileStamp{7, inode, 100, 1'700'000'000'000'000'000, 1'700'000'000'000'000'001};
}

ContentHash hash(quint64 n) {
    return ContentHash{n, ~n};
}

std::optional<FileStamp> stampOf(const QString& path) {
    return platform::regularFileStamps({{QFile::encodeName(path), false}}).front();
}

QFile::Permissions permissionsOf(const QString& path) {
    return QFileInfo(path).permissions();
}

// The cache's folder as Sorvind makes it: this user's alone.
void makeOwnFolder(const QString& folder) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

class TestHashCache : public QObject {
    Q_OBJECT

private slots:
    void init();

    void keptBetweenRuns();
    void aStaleStampGivesNothing();
    void noDigestWithoutAKeptChangeTime();
    void theUsedStayWhenFull();
    void aCacheThatCannotBeUsed_data();
    void aCacheThatCannotBeUsed();
    void aLinkIsNeverWrittenThrough();
    void parseTakesOnlyWholeFiles_data();
    void parseTakesOnlyWholeFiles();

private:
    QString path(const QString& name) const { return tmp_->filePath(name); }
    QString cachePath() const { return path(QStringLiteral("cache/sorvind/hashes")); }

    std::unique_ptr<QTemporaryDir> tmp_;
};

void TestHashCache::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
}

// Written once, read back by the next run: open to this user alone, in a
// folder made so.
void TestHashCache::keptBetweenRuns() {
    {
        HashCache cache(cachePath());
        QCOMPARE(cache.size(), 0);
        QVERIFY(!cache.find(stamp(1)));
        cache.insert(stamp(1), hash(1));
        cache.insert(stamp(2), hash(2));
        cache.insert(FileStamp{}, hash(3));  // names no file for sure: not kept
        cache.save();
    }
    if constexpr (testsupport::kPosix) {  // Windows has no mode bits
        QCOMPARE(permissionsOf(cachePath()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(permissionsOf(QFileInfo(cachePath()).path()) &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
    }

    HashCache again(cachePath());
    QCOMPARE(again.size(), 2);
    QCOMPARE(again.find(stamp(1)), hash(1));
    QCOMPARE(again.find(stamp(2)), hash(2));
    QVERIFY(!again.find(FileStamp{}));
    // Nothing new: nothing written.
    QVERIFY(QFile::remove(cachePath()));
    again.save();
    QVERIFY(!QFileInfo::exists(cachePath()));
}

// A digest is given for the stamp it was kept under alone: a file written
// since, even to the same size and with its old date put back, or another
// file in its place, stands otherwise.
// A change time that is the last write in whole seconds is what a filesystem
// that keeps none gives: a file rewritten with its write time put back would
// keep its stamp, so such a stamp gets no digest.
void TestHashCache::noDigestWithoutAKeptChangeTime() {
    HashCache cache(cachePath());
    const FileStamp faked{7, 1, 100, 1'700'000'000'000'000'000, 1'700'000'000'000'000'000};
    cache.insert(faked, hash(1));
    QVERIFY(!cache.find(faked));
    QCOMPARE(cache.size(), 0);
    FileStamp kept = faked;
    kept.changedNs += 1'000'000'000;  // a later change, in whole seconds too
    cache.insert(kept, hash(2));
    QCOMPARE(cache.find(kept), hash(2));
}

void TestHashCache::aStaleStampGivesNothing() {
    const QString file = path("harbor0000.jpg");
    testsupport::writeFile(file, "first");
    const QDateTime date(QDate(2024, 2, 1), QTime(9, 0));
    testsupport::setModified(file, date);
    const std::optional<FileStamp> before = stampOf(file);
    QVERIFY(before);
    HashCache cache(cachePath());
    cache.insert(*before, platform::hashFile(file));
    QCOMPARE(cache.find(*before), platform::hashFile(file));

    QTest::qWait(10);  // past the filesystem's tick
    testsupport::writeFile(file, "other");
    testsupport::setModified(file, date);
    const std::optional<FileStamp> after = stampOf(file);
    QVERIFY(after);
    QCOMPARE(after->size, before->size);
    QCOMPARE(after->modifiedNs, before->modifiedNs);
    QVERIFY(!cache.find(*after));

    QVERIFY(QFile::remove(file));
    testsupport::writeFile(file, "third");
    QVERIFY(!cache.find(*stampOf(file)));
    // A link is no regular file of the folder's own (QFile::link makes a
    // shortcut on Windows, which is one).
    if constexpr (testsupport::kPosix) {
        QVERIFY(QFile::link(file, path("link.jpg")));
        QVERIFY(!stampOf(path("link.jpg")));
    }
}

// Past the most entries, those the latest run used are kept first.
void TestHashCache::theUsedStayWhenFull() {
    {
        HashCache cache(cachePath());
        for (quint64 i = 1; i <= quint64(HashCache::kMostEntries); ++i) {
            cache.insert(stamp(i), hash(i));
        }
        cache.save();
    }
    HashCache cache(cachePath());
    QCOMPARE(cache.size(), HashCache::kMostEntries);
    QCOMPARE(cache.find(stamp(1)), hash(1));
    cache.insert(stamp(0), hash(0));
    cache.save();

    HashCache full(cachePath());
    QCOMPARE(full.size(), HashCache::kMostEntries);
    QCOMPARE(full.find(stamp(0)), hash(0));
    QCOMPARE(full.find(stamp(1)), hash(1));
    QCOMPARE(full.find(stamp(2)), hash(2));
    QVERIFY(!full.find(stamp(quint64(HashCache::kMostEntries))));  // the last of the unused
}

// Whatever stands in the cache's place counts as no cache: nothing read from
// it, and save() writes a good one there where it can.
void TestHashCache::aCacheThatCannotBeUsed_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("empty") << "empty" << true;
    QTest::newRow("garbage") << "garbage" << true;
    QTest::newRow("cut short") << "cut" << true;
    QTest::newRow("a byte of a digest changed") << "flipped" << true;
    QTest::newRow("too large") << "huge" << true;
    QTest::newRow("a pipe") << "pipe" << true;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("its folder a file") << "folder a file" << false;
}

void TestHashCache::aCacheThatCannotBeUsed() {
    QFETCH(QString, what);
    QFETCH(bool, rewritten);
    const QByteArray good = HashCache::serialize({{stamp(1), hash(1)}, {stamp(2), hash(2)}});
    makeOwnFolder(QFileInfo(cachePath()).path());
    if (what == u"empty") {
        testsupport::writeFile(cachePath(), {});
    } else if (what == u"garbage") {
        testsupport::writeFile(cachePath(), QByteArray(200, '\x5a'));
    } else if (what == u"cut") {
        testsupport::writeFile(cachePath(), good.chopped(1));
    } else if (what == u"flipped") {
        QByteArray bad = good;
        bad[16 + 40] = char(bad[16 + 40] ^ 1);  // the first digest's high half
        testsupport::writeFile(cachePath(), bad);
    } else if (what == u"huge") {
        QFile huge(cachePath());
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write(good) == good.size());
        QVERIFY(huge.resize(qint64(1) << 30));  // sparse: no room on disk
    } else if (what == u"pipe") {
        if (!testsupport::kPosix) {
            QSKIP("a FIFO is POSIX's");
        }
        testsupport::makeFifo(cachePath());
    } else if (what == u"folder") {
        QVERIFY(QDir().mkdir(cachePath()));
    } else if (what == u"folder a file") {
        QVERIFY(QDir(QFileInfo(cachePath()).path()).removeRecursively());
        testsupport::writeFile(QFileInfo(cachePath()).path(), "mine");
    }

    HashCache cache(cachePath());
    QCOMPARE(cache.size(), 0);
    QVERIFY(!cache.find(stamp(1)));
    cache.insert(stamp(3), hash(3));
    bool saved = true;
    try {
        cache.save();
    } catch (const platform::PlatformError&) {
        saved = false;
    }
    QCOMPARE(saved, rewritten);
    if (rewritten) {
        QCOMPARE(HashCache::parse(testsupport::readFile(cachePath())),
                 (QList<HashCache::Entry>{{stamp(3), hash(3)}}));
    } else if (what == u"folder a file") {
        QCOMPARE(testsupport::readFile(QFileInfo(cachePath()).path()), "mine");
    } else {
        QVERIFY(QFileInfo(cachePath()).isDir());
    }
}

// A link in the cache's place is not followed, neither to read nor to write.
void TestHashCache::aLinkIsNeverWrittenThrough() {
    if (!testsupport::kPosix) {
        QSKIP("QFile::link makes a shortcut on Windows, which is no link to follow");
    }
    const QByteArray good = HashCache::serialize({{stamp(1), hash(1)}});
    testsupport::writeFile(path("elsewhere"), good);
    makeOwnFolder(QFileInfo(cachePath()).path());
    QVERIFY(QFile::link(path("elsewhere"), cachePath()));

    HashCache cache(cachePath());
    QCOMPARE(cache.size(), 0);
    cache.insert(stamp(2), hash(2));
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError, cache.save());
    QCOMPARE(testsupport::readFile(path("elsewhere")), good);
    QVERIFY(QFileInfo(cachePath()).isSymLink());
}

void TestHashCache::parseTakesOnlyWholeFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("entries");  // -1: not a cache file
    const QByteArray two = HashCache::serialize({{stamp(1), hash(1)}, {stamp(2), hash(2)}});
    QTest::newRow("two entries") << two << 2;
    QTest::newRow("none") << HashCache::serialize({}) << 0;
    QTest::newRow("a byte more") << two + 'x' << -1;
    QTest::newRow("another version") << QByteArray(two).replace(8, 1, "\x02") << -1;
    QTest::newRow("a count too high") << QByteArray(two).replace(12, 1, "\x03") << -1;
    QTest::newRow("another magic") << QByteArray(two).replace(0, 1, "s") << -1;
    QTest::newRow("a record changed") << QByteArray(two).replace(20, 1, "\xff") << -1;
    QTest::newRow("header only") << two.left(16) << -1;
}

void TestHashCache::parseTakesOnlyWholeFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, entries);
    const auto parsed = HashCache::parse(bytes);
    QCOMPARE(parsed.has_value(), entries >= 0);
    if (parsed) {
        QCOMPARE(parsed->size(), entries);
        QCOMPARE(HashCache::serialize(*parsed), bytes);
    }
}

SORVIND_TEST_GUILESS_MAIN(TestHashCache)
#include "test_hashcache.moc"
