/*
 * Keeps the calling thread responsive while slow work runs on another thread. runAside lends its
 * worker references into its own frame, so it joins before it returns or rethrows.
 * callUnlessInterrupted may return first, so both sides own the state they share.
 */
#include "platform/RunAside.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Interrupt.h"
#include "platform/Workers.h"

namespace platform {

void runAside(const std::function<void()>& work,
              const std::function<void(const std::atomic<bool>& done)>& meanwhile) {
    std::atomic<bool> done = false;
    Workers aside("aside");
    aside.start(1, [&](int) {
        // Done also when work throws: meanwhile must return either way.
        struct Done {
            std::atomic<bool>& done;
            ~Done() { done = true; }
        } marked{done};
        work();
    });
    try {
        meanwhile(done);
    } catch (...) {
        // stop() cannot cut work short, since work is never handed the flag; join() still waits
        // for its end.
        aside.stop();
        try {
            aside.join();
        } catch (...) {
            // meanwhile's own failure is the one to tell.
        }
        throw;
    }
    aside.join();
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
    // call must not throw: an exception leaving this thread would end the program.
    // unlessInterrupted catches inside the lambda it passes.
    std::thread([outcome, call = std::move(call)] {
        const int result = call();
        const std::lock_guard lock(outcome->mutex);
        outcome->result = result;
        outcome->done = true;
        outcome->finished.notify_all();
    }).detach();
    std::unique_lock lock(outcome->mutex);
    // done is tested before interruption(), so a finished result wins over a request to end.
    while (!outcome->finished.wait_for(lock, std::chrono::milliseconds(50),
                                       [&] { return outcome->done; })) {
        if (interruption() != 0) {
            return EINTR;
        }
    }
    return outcome->result;
}

}  // namespace platform
