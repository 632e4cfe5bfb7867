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

Workers::Workers(const char* name) : state_(std::make_shared<State>()) {
    state_->name = name;
}

Workers::~Workers() {
    stop();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void Workers::start(int threads, std::function<void(int worker)> work) {
    state_->work = std::move(work);
    threads = std::max(threads, 1);
    threads_.reserve(size_t(threads));
    // Every worker counts as running before the first starts: one that ends
    // at once must not be taken for the last.
    state_->running.fetch_add(threads);
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([state = state_, i] { run(state, i); });
        } catch (...) {
            // No thread to be had: the ones started stop, and the caller hears why.
            stop();
            const std::lock_guard lock(state_->mutex);
            if (state_->running.fetch_sub(threads - i) == threads - i) {
                state_->work = nullptr;
                state_->allEnded.notify_all();
            }
            throw;
        }
    }
}

void Workers::run(const std::shared_ptr<State>& state, int worker) {
    nameThisThread(state->name);
    try {
        state->work(worker);
    } catch (...) {
        const std::lock_guard lock(state->mutex);
        if (!state->failure) {
            state->failure = std::current_exception();
        }
        state->stop = true;
    }
    const std::lock_guard lock(state->mutex);
    if (state->running.fetch_sub(1) == 1) {
        // What the work holds goes with the last worker: it may hold this
        // state itself (a StopSeen), which would otherwise never be freed.
        state->work = nullptr;
        state->allEnded.notify_all();
    }
}

bool Workers::stopped() const {
    return state_->stop.load(std::memory_order_relaxed) || interruption() != 0;
}

Workers::StopSeen Workers::stopSeen() const {
    StopSeen seen;
    seen.state_ = state_;
    return seen;
}

bool Workers::StopSeen::operator()() const {
    return state_->stop.load(std::memory_order_relaxed) || interruption() != 0;
}

void Workers::stop() {
    state_->stop = true;
}

bool Workers::waitUntilEnded(std::chrono::milliseconds atMost) {
    std::unique_lock lock(state_->mutex);
    return state_->allEnded.wait_for(lock, atMost, [this] { return state_->running.load() == 0; });
}

void Workers::join() {
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    std::exception_ptr failure;
    {
        const std::lock_guard lock(state_->mutex);
        failure = state_->failure;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Workers::leave() {
    stop();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.detach();
        }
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
