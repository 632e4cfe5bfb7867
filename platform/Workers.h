#pragma once

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Work run on threads of its own: the one way the programs spread work over
// threads (the copies of a run, the digests, the checks of many files, a
// long wait beside a window), so that a stop and a worker's failure are
// handled in one place.
namespace platform {

// A few threads that run one piece of work each, named for it (as a debugger
// or a profiler shows them). The first exception a worker throws is kept and
// makes stopped() true, so that the others take nothing more; join() waits
// for all of them and rethrows it. The destructor stops and joins.
class Workers {
    struct State;

public:
    // name: at most 15 characters ("copy", "digest").
    explicit Workers(const char* name);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Starts threads threads (at least one), each running work(worker) with
    // worker from 0 to threads - 1. Called once.
    void start(int threads, std::function<void(int worker)> work);

    // Whether the workers should take no more work: stop() was called, a
    // worker failed, or the program was asked to end (interruption()).
    bool stopped() const;
    void stop();

    // stopped() as work left to itself (leave()) may still ask it, after
    // this object is gone.
    class StopSeen {
    public:
        bool operator()() const;

    private:
        friend class Workers;
        std::shared_ptr<const State> state_;
    };
    StopSeen stopSeen() const;

    // Whether every worker has ended; waits at most atMost for it. Woken
    // once, when the last one ends, not at each step of the work.
    bool waitUntilEnded(std::chrono::milliseconds atMost);
    bool ended() const { return state_->running.load() == 0; }

    // Waits for every worker to end, then rethrows the first exception one
    // threw.
    void join();

    // Leaves the workers still running to end on their own, unwatched: for
    // work that may wait on a read that never returns (a dead network share).
    // The work must then own everything it still uses (what it captured by
    // value). join() and the destructor wait for none of them after it.
    void leave();

    // How many threads are worth starting for count items where a thread
    // pays for itself only from perThread items on: the cores, at most 8.
    static int threadsFor(qsizetype count, qsizetype perThread);

private:
    // What the threads use: shared with them, so that a thread left to itself
    // (leave()) outlives this object safely.
    struct State {
        const char* name;
        std::function<void(int)> work;
        std::atomic<int> running = 0;
        std::atomic<bool> stop = false;
        std::mutex mutex;
        std::condition_variable allEnded;
        std::exception_ptr failure;
    };
    static void run(const std::shared_ptr<State>& state, int worker);

    std::shared_ptr<State> state_;
    std::vector<std::thread> threads_;
};

// Runs work(begin, end) over [0, count) in slices, one thread a slice, as
// many threads as Workers::threadsFor(count, perThread). Each slice must
// write only its own results, and asks interruption() itself where it may
// stop early. Returns when every slice has ended, and then rethrows the
// first exception one of them threw.
template <typename Work>
void sideBySide(qsizetype count, qsizetype perThread, const Work& work) {
    const int threads = Workers::threadsFor(count, perThread);
    if (threads == 1) {
        work(qsizetype(0), count);
        return;
    }
    Workers workers("side-by-side");
    workers.start(threads, [&](int t) { work(count * t / threads, count * (t + 1) / threads); });
    workers.join();
}

}  // namespace platform
