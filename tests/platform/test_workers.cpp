#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/Interrupt.h"
#include "platform/Workers.h"
#include "tests/support/TestHome.h"

using platform::Workers;
using namespace std::chrono_literals;

// The one way work goes onto threads: every worker runs, the first failure
// stops the others and comes back once, a stop ends them.
class TestWorkers : public QObject {
    Q_OBJECT

private slots:
    void everyWorkerRunsOnce() {
        std::atomic<int> ran[5] = {};
        Workers workers("test");
        workers.start(5, [&](int worker) { ++ran[worker]; });
        workers.join();
        for (const auto& count : ran) {
            QCOMPARE(count.load(), 1);
        }
        QVERIFY(workers.ended());
    }

    // One worker fails: the others see stopped() and take nothing more, and
    // join() throws that failure, not theirs.
    void theFirstFailureStopsTheOthersAndIsThrownOnce() {
        std::atomic<int> after = 0;
        Workers workers("test");
        workers.start(4, [&](int worker) {
            if (worker == 0) {
                throw std::runtime_error("the first");
            }
            while (!workers.stopped()) {
                std::this_thread::sleep_for(1ms);
            }
            ++after;
            throw std::logic_error("a later one");
        });
        try {
            workers.join();
            QFAIL("no failure came back");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("the first"));
        }
        QCOMPARE(after.load(), 3);
    }

    // A worker left to itself (a read that never returns) goes on after the
    // Workers are gone, and may still ask whether to stop: it is told to.
    void aWorkerLeftEndsOnItsOwn() {
        const auto release = std::make_shared<std::atomic<bool>>(false);
        const auto sawStop = std::make_shared<std::atomic<int>>(-1);
        {
            Workers workers("test");
            const Workers::StopSeen stopped = workers.stopSeen();
            workers.start(1, [release, sawStop, stopped](int) {
                while (!release->load()) {
                    std::this_thread::sleep_for(1ms);
                }
                *sawStop = stopped() ? 1 : 0;
            });
            workers.leave();
        }  // returns at once: nothing waits for the worker
        *release = true;
        for (int i = 0; i < 5000 && sawStop->load() < 0; ++i) {
            std::this_thread::sleep_for(1ms);
        }
        QCOMPARE(sawStop->load(), 1);
    }

    // The end of the workers wakes a waiter at once, not at its next look.
    void waitingEndsWhenTheLastWorkerEnds() {
        Workers workers("test");
        std::atomic<bool> go = false;
        workers.start(2, [&](int) {
            while (!go) {
                std::this_thread::sleep_for(1ms);
            }
        });
        QVERIFY(!workers.waitUntilEnded(10ms));
        go = true;
        const auto start = std::chrono::steady_clock::now();
        QVERIFY(workers.waitUntilEnded(30s));
        QVERIFY(std::chrono::steady_clock::now() - start < 10s);
        workers.join();
    }

    // A signal asks every worker to stop, as the program's end does.
    void aSignalStopsTheWorkers() {
        const platform::InterruptScope scope;
        Workers workers("test");
        workers.start(3, [&](int) {
            while (!workers.stopped()) {
                std::this_thread::sleep_for(1ms);
            }
        });
        platform::requestInterruption(SIGTERM);
        workers.join();
        QVERIFY(workers.stopped());
    }

    void threadsAreWorthTheirItems_data() {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<qsizetype>("perThread");
        QTest::addColumn<int>("most");  // at most, whatever the cores
        QTest::newRow("fewer items than a thread pays for") << qsizetype(3) << qsizetype(8) << 1;
        QTest::newRow("two threads' worth") << qsizetype(16) << qsizetype(8) << 2;
        QTest::newRow("many: at most eight") << qsizetype(100000) << qsizetype(1) << 8;
        QTest::newRow("nothing") << qsizetype(0) << qsizetype(1) << 1;
    }
    void threadsAreWorthTheirItems() {
        QFETCH(qsizetype, count);
        QFETCH(qsizetype, perThread);
        QFETCH(int, most);
        const int threads = Workers::threadsFor(count, perThread);
        QVERIFY(threads >= 1);
        QVERIFY(threads <= most);
    }

    // Slices cover every item once, whatever the threads.
    void sideBySideCoversEveryItemOnce() {
        std::vector<std::atomic<int>> seen(10000);
        platform::sideBySide(qsizetype(seen.size()), 100, [&](qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i) {
                ++seen[size_t(i)];
            }
        });
        for (const auto& count : seen) {
            QCOMPARE(count.load(), 1);
        }
    }
};

SORVIND_TEST_GUILESS_MAIN(TestWorkers)
#include "test_workers.moc"
