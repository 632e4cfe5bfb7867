#include <QTest>

#include "core/CopyWidth.h"
#include "tests/support/TestHome.h"

using core::CopyWidth;
using namespace std::chrono_literals;

// A run tries one copy at a time, then the widest, and keeps the wide way
// only where it was clearly faster.
class TestCopyWidth : public QObject {
    Q_OBJECT

private slots:
    void keepsTheFasterWay_data() {
        QTest::addColumn<int>("widest");
        QTest::addColumn<int>("wideMs");  // for a stretch the one-at-a-time way took 100 ms for
        QTest::addColumn<int>("kept");
        QTest::newRow("several at once twice as fast") << 8 << 50 << 8;
        QTest::newRow("barely faster: a disk that is the bound") << 8 << 95 << 1;
        QTest::newRow("slower: a rotating disk") << 8 << 180 << 1;
        QTest::newRow("nothing wider to try") << 1 << 50 << 1;
    }
    void keepsTheFasterWay() {
        QFETCH(int, widest);
        QFETCH(int, wideMs);
        QFETCH(int, kept);
        const auto start = CopyWidth::Clock::now();
        CopyWidth width(widest, start);
        QCOMPARE(width.allowed(), 1);

        // One at a time: 16 MiB in 4 copies, 100 ms.
        const qint64 stretch = CopyWidth::kStretchBytes;
        QVERIFY(!width.note(3, stretch - 1, start + 90ms));
        QCOMPARE(width.note(4, stretch, start + 100ms), widest > 1);
        QCOMPARE(width.allowed(), widest);

        // As wide as allowed: as many bytes in 8 more copies.
        width.note(12, 2 * stretch, start + 100ms + std::chrono::milliseconds(wideMs));
        QCOMPARE(width.allowed(), kept);
        // Decided for the rest of the run.
        QVERIFY(!width.note(100, 20 * stretch, start + 10s));
        QCOMPARE(width.allowed(), kept);
    }

    // Large files: the wide stretch waits for a copy from each in flight, as
    // the first of them complete together only after a while.
    void aWideStretchWaitsForEveryCopyInFlight() {
        const auto start = CopyWidth::Clock::now();
        CopyWidth width(4, start);
        const qint64 large = 200 << 20;
        QVERIFY(width.note(1, large, start + 100ms));
        QCOMPARE(width.allowed(), 4);
        QVERIFY(!width.note(3, 3 * large, start + 150ms));
        QCOMPARE(width.allowed(), 4);
        QVERIFY(!width.note(5, 5 * large, start + 200ms));  // 4 copies of 200 MiB in 100 ms
        QCOMPARE(width.allowed(), 4);
    }
};

SORVIND_TEST_GUILESS_MAIN(TestCopyWidth)
#include "test_copywidth.moc"
