#include <QTest>
#include <csignal>
#include <utility>

#include "platform/Interrupt.h"
#include "tests/support/TestHome.h"

using platform::endingSignal;
using platform::interruption;
using platform::InterruptScope;
using platform::kStopAsked;
using platform::requestStop;

namespace {

// What the program had in force before any scope: it must be back, and
// working, once the last scope has ended.
volatile std::sig_atomic_t recorded = 0;

extern "C" void record(int signal) {
    recorded = signal;
}

}  // namespace

class TestInterrupt : public QObject {
    Q_OBJECT

    void (*before_)(int) = SIG_DFL;

    static QList<std::pair<const char*, int>> signalRows() {
        return {
            {"SIGINT", SIGINT},   {"SIGTERM", SIGTERM},
#ifdef Q_OS_UNIX
            {"SIGHUP", SIGHUP},   {"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1},
            {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM}, {"SIGVTALRM", SIGVTALRM},
            {"SIGPROF", SIGPROF}, {"SIGXCPU", SIGXCPU},
#endif
        };
    }
    static void addSignals() {
        QTest::addColumn<int>("signal");
    }

private slots:
    void init() {
        recorded = 0;
        QFETCH(int, signal);
        before_ = std::signal(signal, record);
        QVERIFY(before_ != SIG_ERR);
    }
    void cleanup() {
        QFETCH(int, signal);
        std::signal(signal, before_);
    }

    // In a scope a signal is only noted; after it the program's own handler
    // is back. An inner scope that has come and gone leaves the outer scope's
    // handler in force, not the program's, nor one that ignores the signal.
    void aSignalInAScopeIsOnlyNoted_data() {
        addSignals();
        QTest::addColumn<bool>("nested");
        for (const auto& [name, signal] : signalRows()) {
            QTest::addRow("%s, one scope", name) << signal << false;
            QTest::addRow("%s, after an inner scope", name) << signal << true;
        }
    }
    void aSignalInAScopeIsOnlyNoted() {
        QFETCH(int, signal);
        QFETCH(bool, nested);
        {
            const InterruptScope scope;
            if (nested) {
                const InterruptScope inner;
            }
            QCOMPARE(interruption(), 0);
            QCOMPARE(std::raise(signal), 0);
            QCOMPARE(interruption(), signal);
            QCOMPARE(int(recorded), 0);
        }
        QCOMPARE(interruption(), 0);

        QCOMPARE(std::raise(signal), 0);
        QCOMPARE(int(recorded), signal);
    }

    // A signal asks all the work to end: an inner scope neither forgets one
    // that came before it began nor takes one that came in it along when it
    // ends.
    void aSignalReadsForTheOuterScope_data() {
        addSignals();
        for (const auto& [name, signal] : signalRows()) {
            QTest::newRow(name) << signal;
        }
    }
    void aSignalReadsForTheOuterScope() {
        QFETCH(int, signal);
        {
            const InterruptScope outer;
            {
                const InterruptScope inner;
                QCOMPARE(std::raise(signal), 0);
            }
            QCOMPARE(interruption(), signal);
            {
                const InterruptScope inner;
                QCOMPARE(interruption(), signal);
            }
            QCOMPARE(interruption(), signal);
            QCOMPARE(int(recorded), 0);
        }
        QCOMPARE(interruption(), 0);
    }

    // A stop asks the work of the scope it was asked in to end, as a signal
    // would, but it is no signal: endingSignal() stays 0. It lasts while that
    // scope lives, whatever inner scopes come and go, and is gone with it; a
    // signal that comes meanwhile reads over it and outlives it.
    void aStopEndsWithItsScopeAndGivesWayToASignal_data() {
        addSignals();
        QTest::addColumn<bool>("signalled");
        for (const auto& [name, signal] : signalRows()) {
            QTest::addRow("%s after the stop", name) << signal << true;
        }
        QTest::newRow("no signal") << SIGTERM << false;
    }
    void aStopEndsWithItsScopeAndGivesWayToASignal() {
        QFETCH(int, signal);
        QFETCH(bool, signalled);
        requestStop();  // outside a scope: nothing to stop
        QCOMPARE(interruption(), 0);
        {
            const InterruptScope window;
            {
                const InterruptScope run;
                requestStop();
                {
                    const InterruptScope inner;
                    QCOMPARE(interruption(), kStopAsked);
                }
                QCOMPARE(interruption(), kStopAsked);
                QCOMPARE(endingSignal(), 0);
                if (signalled) {
                    QCOMPARE(std::raise(signal), 0);
                    QCOMPARE(interruption(), signal);
                    QCOMPARE(endingSignal(), signal);
                }
            }
            QCOMPARE(interruption(), signalled ? signal : 0);
            QCOMPARE(endingSignal(), signalled ? signal : 0);
            {
                // The next run starts without the stop.
                const InterruptScope run;
                QCOMPARE(interruption(), signalled ? signal : 0);
            }
            QCOMPARE(int(recorded), 0);
        }
        QCOMPARE(interruption(), 0);
        QCOMPARE(endingSignal(), 0);
    }

    // A signal the program was started with ignored (nohup, a background
    // job) stays ignored in a scope and after it.
    void anIgnoredSignalStaysIgnored_data() {
        addSignals();
        for (const auto& [name, signal] : signalRows()) {
            QTest::newRow(name) << signal;
        }
    }
    void anIgnoredSignalStaysIgnored() {
        QFETCH(int, signal);
        std::signal(signal, SIG_IGN);
        {
            const InterruptScope scope;
            QCOMPARE(std::raise(signal), 0);
            QCOMPARE(interruption(), 0);
        }
        QVERIFY(std::signal(signal, SIG_IGN) == SIG_IGN);
    }

#ifdef Q_OS_UNIX
    // A write to a closed pipe or past a file-size limit fails in a scope
    // (EPIPE, EFBIG) rather than end the program; after it the program's own
    // handler is back.
    void aFailingWriteDoesNotEndTheProgram_data() {
        addSignals();
        QTest::newRow("SIGPIPE") << SIGPIPE;
        QTest::newRow("SIGXFSZ") << SIGXFSZ;
    }
    void aFailingWriteDoesNotEndTheProgram() {
        QFETCH(int, signal);
        {
            const InterruptScope scope;
            const InterruptScope inner;
            QCOMPARE(std::raise(signal), 0);
            QCOMPARE(interruption(), 0);
        }
        QCOMPARE(int(recorded), 0);
        QCOMPARE(std::raise(signal), 0);
        QCOMPARE(int(recorded), signal);
    }
#endif
};

SORVIND_TEST_GUILESS_MAIN(TestInterrupt)
#include "test_interrupt.moc"
