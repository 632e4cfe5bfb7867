#include <QTest>
#include <algorithm>

#include "core/CopyWidth.h"
#include "tests/support/TestHome.h"

using core::CopyWidth;
using namespace std::chrono_literals;

// A run tries one copy at a time, then the usual width, then the widest, and
// keeps each wider way only where it was clearly faster.
class TestCopyWidth : public QObject {
    Q_OBJECT

    // The bytes that make copies copies a stretch's work.
    static qint64 bytesFor(qint64 copies, qint64 work) {
        return work - copies * CopyWidth::kFileCost;
    }

private slots:
    void keepsTheFasterWay_data() {
        QTest::addColumn<int>("widest");
        // for a stretch the one-at-a-time way took 100 ms for; 0: not tried
        QTest::addColumn<int>("usualMs");
        QTest::addColumn<int>("widestMs");
        QTest::addColumn<int>("kept");
        QTest::newRow("four at once twice as fast, eight no faster") << 8 << 50 << 48 << 4;
        QTest::newRow("eight at once faster still") << 8 << 50 << 30 << 8;
        QTest::newRow("eight at once slower: waiting on each other") << 8 << 50 << 70 << 4;
        QTest::newRow("barely faster: a disk that is the bound") << 8 << 95 << 0 << 1;
        QTest::newRow("slower: a rotating disk") << 8 << 180 << 0 << 1;
        QTest::newRow("the folder allows two") << 2 << 50 << 0 << 2;
        QTest::newRow("nothing wider to try") << 1 << 0 << 0 << 1;
    }
    void keepsTheFasterWay() {
        QFETCH(int, widest);
        QFETCH(int, usualMs);
        QFETCH(int, widestMs);
        QFETCH(int, kept);
        const auto start = CopyWidth::Clock::now();
        CopyWidth width(widest, start);
        QCOMPARE(width.allowed(), 1);
        const qint64 stretch = CopyWidth::kStretchWork;

        // One at a time: a stretch's work in 4 copies, 100 ms.
        QVERIFY(!width.note(3, bytesFor(3, stretch) - 1, start + 90ms));
        QCOMPARE(width.note(4, bytesFor(4, stretch), start + 100ms), widest > 1);
        const int usual = std::min(widest, CopyWidth::kUsualWidth);
        QCOMPARE(width.allowed(), usual);
        auto at = start + 100ms;

        if (usualMs > 0) {
            // As much work in 8 more copies.
            at += std::chrono::milliseconds(usualMs);
            width.note(12, bytesFor(12, 2 * stretch), at);
        }
        if (widestMs > 0) {
            QCOMPARE(width.allowed(), widest);
            at += std::chrono::milliseconds(widestMs);
            width.note(20, bytesFor(20, 3 * stretch), at);
        }
        QCOMPARE(width.allowed(), kept);
        // Decided for the rest of the run.
        QVERIFY(!width.note(1000, 50 * stretch, at + 10s));
        QCOMPARE(width.allowed(), kept);
    }

    // Small files: a stretch is counted in files as well as bytes, so that
    // the one-at-a-time stretch is a small part of a run of a thousand.
    void aStretchOfSmallFilesIsShort() {
        const auto start = CopyWidth::Clock::now();
        CopyWidth width(8, start);
        const qint64 small = 10'000;
        const qint64 enough = CopyWidth::kStretchWork / (CopyWidth::kFileCost + small) + 1;
        QVERIFY(enough < 150);
        QVERIFY(!width.note(enough - 1, (enough - 1) * small, start + 10ms));
        QVERIFY(width.note(enough, enough * small, start + 10ms));
        QCOMPARE(width.allowed(), CopyWidth::kUsualWidth);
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
