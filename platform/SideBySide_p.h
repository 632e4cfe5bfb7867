#pragma once

// Work on many files split over a few threads; for platform/ alone.
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace platform {

// Runs work(begin, end) over [0, count) in slices, one thread a slice, as
// many threads as the cores (at most 8) but no more than one per perThread
// items: below that a thread costs more than it saves. Each slice must write
// only its own results. Returns when every slice has ended, and then rethrows
// the first exception one of them threw.
template <typename Work>
void sideBySide(qsizetype count, qsizetype perThread, const Work& work) {
    constexpr qsizetype kMostThreads = 8;
    const qsizetype threads =
        std::clamp<qsizetype>(std::min<qsizetype>(count / std::max<qsizetype>(perThread, 1),
                                                  qsizetype(std::thread::hardware_concurrency())),
                              1, kMostThreads);
    if (threads == 1) {
        work(qsizetype(0), count);
        return;
    }
    std::vector<std::exception_ptr> failures(static_cast<size_t>(threads));
    std::vector<std::thread> running;
    running.reserve(size_t(threads));
    for (qsizetype t = 0; t < threads; ++t) {
        const qsizetype begin = count * t / threads;
        const qsizetype end = count * (t + 1) / threads;
        running.emplace_back([&, t, begin, end] {
            try {
                work(begin, end);
            } catch (...) {
                failures[size_t(t)] = std::current_exception();
            }
        });
    }
    for (std::thread& thread : running) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace platform
