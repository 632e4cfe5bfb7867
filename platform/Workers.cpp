#include "platform/Workers.h"

#include <algorithm>

#include "platform/Interrupt.h"

#if defined(Q_OS_LINUX) || defined(Q_OS_DARWIN)
#include <pthread.h>
#endif

namespace platform {

namespace {

void nameThisThread(const char* name) {
#if defined(Q_OS_LINUX)
    ::pthread_setname_np(::pthread_self(), name);
#elif defined(Q_OS_DARWIN)
    ::pthread_setname_np(name);
#else
    (void)name;  // a name is only for a debugger's eyes
#endif
}

}  // namespace

Workers::Workers(const char* name) : name_(name) {}

Workers::~Workers() {
    stop();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void Workers::start(int threads, std::function<void(int worker)> work) {
    work_ = std::move(work);
    threads = std::max(threads, 1);
    threads_.reserve(size_t(threads));
    for (int i = 0; i < threads; ++i) {
        running_.fetch_add(1);
        try {
            threads_.emplace_back([this, i] { run(i); });
        } catch (...) {
            // No thread to be had: the ones started stop, and the caller hears why.
            running_.fetch_sub(1);
            stop();
            throw;
        }
    }
}

void Workers::run(int worker) {
    nameThisThread(name_);
    try {
        work_(worker);
    } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = std::current_exception();
        }
        stop_ = true;
    }
    if (running_.fetch_sub(1) == 1) {
        const std::lock_guard lock(mutex_);
        allEnded_.notify_all();
    }
}

bool Workers::stopped() const {
    return stop_.load(std::memory_order_relaxed) || interruption() != 0;
}

void Workers::stop() {
    stop_ = true;
}

bool Workers::waitUntilEnded(std::chrono::milliseconds atMost) {
    std::unique_lock lock(mutex_);
    return allEnded_.wait_for(lock, atMost, [this] { return running_.load() == 0; });
}

void Workers::join() {
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    std::exception_ptr failure;
    {
        const std::lock_guard lock(mutex_);
        failure = failure_;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

int Workers::threadsFor(qsizetype count, qsizetype perThread) {
    constexpr qsizetype kMostThreads = 8;
    return int(
        std::clamp<qsizetype>(std::min<qsizetype>(count / std::max<qsizetype>(perThread, 1),
                                                  qsizetype(std::thread::hardware_concurrency())),
                              1, kMostThreads));
}

}  // namespace platform
