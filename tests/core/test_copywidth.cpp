#include <QTest>
#include <algorithm>

#include "core/CopyWidth.h"
#include "tests/support/TestHome.h"

using core::CopyWidth;
using namespace std::chrono_literals;

// A run starts at the usual width, tries one copy at a time, then the
// widest, and keeps another way than the usual one only where it was clearly
// faster.
class TestCopyWidth : public QObject {
    Q_OBJECT

    static constexpr qint64 kLongRun = qint64(100) << 30;

    // The bytes that make copies copies a stretch's work.
    static qint64 bytesFor(qint64 copies, qint64 work) {
        return work - copies * CopyWidth::kFileCost;
    }

private slots:
    void keepsTheFasterWay_data() {
        QTest::addColumn<int>("widest");
        // for a stretch the usual width took 100 ms for; 0: not tried
        QTest::addColumn<int>("oneMs");
        QTest::addColumn<int>("widestMs");
        QTest::addColumn<int>("kept");
        QTest::newRow("one at a time slower, eight no faster") << 8 << 200 << 96 << 4;
        QTest::newRow("eight at once faster still") << 8 << 200 << 60 << 8;
        QTest::newRow("eight at once slower: waiting on each other") << 8 << 200 << 140 << 4;
        QTest::newRow("one at a time barely faster: the usual way kept") << 8 << 95 << 96 << 4;
        QTest::newRow("one at a time clearly faster: a rotating disk") << 8 << 60 << 0 << 1;
        QTest::newRow("the folder allows two") << 2 << 200 << 0 << 2;
        QTest::newRow("the folder allows two, one clearly faster") << 2 << 50 << 0 << 1;
        QTest::newRow("nothing wider to try") << 1 << 0 << 0 << 1;
    }
    void keepsTheFasterWay() {
        QFETCH(int, widest);
        QFETCH(int, oneMs);
        QFETCH(int, widestMs);
        QFETCH(int, kept);
        const auto start = CopyWidth::Clock::now();
        CopyWidth width(widest, kLongRun, start);
        const int usual = std::min(widest, CopyWidth::kUsualWidth);
        QCOMPARE(width.allowed(), usual);
        QCOMPARE(width.measuring(), widest > 1);
        const qint64 stretch = CopyWidth::kStretchWork;
        qint64 copies = 0;
        qint64 taken = 0;
        qint64 work = 0;
        auto at = start;
        // A stretch's work in 8 copies, taking ms; one more copy taken for
        // each in flight.
        const auto stretchOf = [&](int ms) {
            at += std::chrono::milliseconds(ms);
            copies += 8;
            work += stretch;
            taken = copies + width.allowed();
            return width.note(taken, copies, bytesFor(copies, work), at);
        };
        // Where a width changes, its stretch begins once the copies taken
        // before have been made.
        const auto settle = [&] {
            work += (taken - copies) * CopyWidth::kFileCost;
            copies = taken;
            QVERIFY(!width.note(taken, copies, bytesFor(copies, work), at));
        };

        if (widest == 1) {
            QVERIFY(!stretchOf(100));
            QCOMPARE(width.allowed(), 1);
            return;
        }
        // The first stretch warms up and decides nothing, however slow.
        QVERIFY(!stretchOf(1000));
        QCOMPARE(width.allowed(), usual);
        // The usual width: 100 ms.
        QVERIFY(stretchOf(100));
        QCOMPARE(width.allowed(), 1);
        settle();
        stretchOf(oneMs);
        if (widestMs > 0) {
            QCOMPARE(width.allowed(), widest);
            settle();
            stretchOf(widestMs);
        }
        QCOMPARE(width.allowed(), kept);
        QVERIFY(!width.measuring());
        // Decided for the rest of the run.
        QVERIFY(!width.note(100'000, 90'000, 50 * stretch, at + 10s));
        QCOMPARE(width.allowed(), kept);
    }

    // Small files: a stretch is counted in files as well as bytes, so that
    // the one-at-a-time stretch is a small part of a run of a thousand.
    void aStretchOfSmallFilesIsShort() {
        const auto start = CopyWidth::Clock::now();
        CopyWidth width(8, kLongRun, start);
        const qint64 small = 10'000;
        const qint64 enough = CopyWidth::kStretchWork / (CopyWidth::kFileCost + small) + 1;
        QVERIFY(enough < 150);
        QVERIFY(!width.note(enough + 3, enough - 1, (enough - 1) * small, start + 10ms));
        QVERIFY(!width.note(enough + 4, enough, enough * small, start + 10ms));  // warmed up
        QVERIFY(
            !width.note(2 * enough + 3, 2 * enough - 1, (2 * enough - 1) * small, start + 20ms));
        QVERIFY(width.note(2 * enough + 4, 2 * enough, 2 * enough * small, start + 20ms));
        QCOMPARE(width.allowed(), 1);
    }

    // A run shorter than a few stretches is not measured: it keeps the
    // usual width.
    void aShortRunKeepsTheUsualWidth() {
        const auto start = CopyWidth::Clock::now();
        const qint64 planned = CopyWidth::kStretchesToMeasure * CopyWidth::kStretchWork - 1;
        CopyWidth width(8, planned, start);
        QVERIFY(!width.measuring());
        QCOMPARE(width.allowed(), CopyWidth::kUsualWidth);
        QVERIFY(!width.note(1000, 500, planned / 2, start + 10s));
        QCOMPARE(width.allowed(), CopyWidth::kUsualWidth);
    }

    // Clones end the measure, whatever stretch it is in: they go at the
    // usual width, narrowed to the clones' own, and nothing is tried after.
    void clonesEndTheMeasure_data() {
        QTest::addColumn<int>("widest");
        QTest::addColumn<int>("stretches");  // measured before the first clone
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("clones");  // copies in flight then
        QTest::newRow("at once") << 8 << 0 << false << 2;
        QTest::newRow("one at a time") << 8 << 2 << true << 2;
        QTest::newRow("at the widest") << 8 << 3 << true << 2;
        QTest::newRow("the folder allows one") << 1 << 0 << false << 1;
    }
    void clonesEndTheMeasure() {
        QFETCH(int, widest);
        QFETCH(int, stretches);
        QFETCH(bool, changed);
        QFETCH(int, clones);
        auto at = CopyWidth::Clock::now();
        CopyWidth width(widest, kLongRun, at);
        qint64 copies = 0;
        qint64 work = 0;
        // The warm-up, the usual width (to one at a time), one at a time
        // slower (to the widest), each settled.
        const int ms[] = {1000, 100, 200};
        for (int i = 0; i < stretches; ++i) {
            at += std::chrono::milliseconds(ms[i]);
            copies += 8;
            work += CopyWidth::kStretchWork;
            const qint64 taken = copies + width.allowed();
            width.note(taken, copies, bytesFor(copies, work), at);
            work += (taken - copies) * CopyWidth::kFileCost;
            copies = taken;
            width.note(taken, copies, bytesFor(copies, work), at);
        }
        QCOMPARE(width.measuring(), widest > 1);
        QCOMPARE(width.cloning(), changed);
        QVERIFY(!width.measuring());
        QCOMPARE(width.allowed(), std::min(widest, CopyWidth::kUsualWidth));
        QCOMPARE(CopyWidth::forClones(width.allowed()), clones);
        QVERIFY(!width.note(copies + 100, copies + 90, kLongRun / 2, at + 10s));
    }

    // The copies a wider width leaves in flight, and the wider width's own
    // start, do not count for the next stretch: it begins once the copies
    // taken before it have been made.
    void aStretchBeginsOnceTheCopiesTakenBeforeAreMade() {
        const auto start = CopyWidth::Clock::now();
        CopyWidth width(8, kLongRun, start);
        const qint64 large = 200 << 20;
        QVERIFY(!width.note(8, 4, 4 * large, start + 100ms));  // warmed up
        // The usual width: 4 copies of 200 MiB in 0.2 s.
        QVERIFY(width.note(12, 8, 8 * large, start + 300ms));
        QCOMPARE(width.allowed(), 1);
        // Three of the four taken, which the usual width had in flight, come
        // at once: they tell nothing of one at a time.
        QVERIFY(!width.note(12, 11, 11 * large, start + 310ms));
        QVERIFY(!width.note(12, 12, 12 * large, start + 320ms));  // settled
        // One at a time: one copy in 0.5 s, slower.
        QVERIFY(width.note(13, 13, 13 * large, start + 820ms));
        QCOMPARE(width.allowed(), 8);
        QVERIFY(!width.note(20, 13, 13 * large, start + 900ms));  // settled
        // The widest stretch waits for a copy of each in flight.
        QVERIFY(!width.note(21, 19, 19 * large, start + 1000ms));
        QCOMPARE(width.allowed(), 8);
        // 8 copies in 0.2 s: clearly faster, kept.
        QVERIFY(!width.note(22, 21, 21 * large, start + 1100ms));
        QCOMPARE(width.allowed(), 8);
        QVERIFY(!width.measuring());
    }
};

SORVIND_TEST_GUILESS_MAIN(TestCopyWidth)
#include "test_copywidth.moc"
