/*
 * Moves blocking or heavy work onto other threads and brings its outcome back to the caller.
 * runAside() and inSlices() join their threads before they return, so their lambdas may capture
 * locals by reference. callUnlessInterrupted() may leave its thread running, so that one shares
 * ownership of what it uses.
 */
#include "platform/RunAside.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Interrupt.h"

namespace platform {

void runAside(const std::function<void()>& work,
              const std::function<void(const std::atomic<bool>& done)>& meanwhile) {
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Set on failure too, or meanwhile would wait for ever. The failure itself is read only
        // after join().
        done = true;
    });
    try {
        meanwhile(done);
    } catch (...) {
        // Destroying a joinable thread would end the program, so this waits for work first. An
        // exception from meanwhile wins over one from work.
        worker.join();
        throw;
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

int callUnlessInterrupted(std::function<int()> call) {
    // Shared with the thread, which may outlive this call.
    struct Outcome {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        int result = 0;
    };
    const auto outcome = std::make_shared<Outcome>();
    // Nothing catches here: an exception leaving call would end the program, so call must report
    // failure by its result.
    std::thread([outcome, call = std::move(call)] {
        const int result = call();
        const std::lock_guard lock(outcome->mutex);
        outcome->result = result;
        outcome->done = true;
        outcome->finished.notify_all();
    }).detach();
    std::unique_lock lock(outcome->mutex);
    // An interruption does not signal the condition, hence the check after every 50 ms without a
    // result.
    while (!outcome->finished.wait_for(lock, std::chrono::milliseconds(50),
                                       [&] { return outcome->done; })) {
        if (interruption() != 0) {
            return EINTR;
        }
    }
    return outcome->result;
}

void inSlices(qsizetype count, qsizetype perThread,
              const std::function<void(qsizetype begin, qsizetype end)>& work) {
    constexpr qsizetype kMostThreads = 8;
    // perThread must not be 0. With 1000 items, 300 per thread and 8 cores, 3 threads take [0,
    // 333), [333, 666) and [666, 1000). An unknown core count of 0 is raised to 1.
    const qsizetype threadCount = std::clamp<qsizetype>(
        std::min<qsizetype>(count / perThread, std::thread::hardware_concurrency()), 1,
        kMostThreads);
    if (threadCount == 1) {
        work(0, count);
        return;
    }
    std::vector<std::exception_ptr> failures(static_cast<size_t>(threadCount));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(threadCount));
    for (qsizetype t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            try {
                work(count * t / threadCount, count * (t + 1) / threadCount);
            } catch (...) {
                failures[static_cast<size_t>(t)] = std::current_exception();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace platform
