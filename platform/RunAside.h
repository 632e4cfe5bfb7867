#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

// Runs work to its end on a thread of its own while this thread goes on with
// meanwhile, which must return soon after done turns true. Rethrows what work
// throws. For a long wait (a flush to a slow disk) that must not freeze a
// window or leave a terminal silent.
void runAside(const std::function<void()>& work,
              const std::function<void(const std::atomic<bool>& done)>& meanwhile);

// Runs call, a system call that may wait long and cannot be stopped (a
// flush to a slow disk), on a thread of its own, and returns what it returns
// (0 or an errno value), or EINTR as soon as the program is asked to end
// (platform::interruption()). The call then goes on to its end unwatched: it
// must own everything it uses.
int callUnlessInterrupted(std::function<int()> call);

// Runs work, which may wait on a read that never returns (a dead network
// share), on a thread of its own, and returns what it returns, or nothing as
// soon as the program is asked to end; the work then goes on unwatched, what
// it returns dropped: it must own everything it uses. Rethrows what it throws.
template <typename Work>
auto unlessInterrupted(Work work) -> std::optional<decltype(work())> {
    using Result = decltype(work());
    struct Outcome {
        std::optional<Result> result;
        std::exception_ptr failure;
    };
    const auto outcome = std::make_shared<Outcome>();
    const int status = callUnlessInterrupted([outcome, work = std::move(work)]() mutable {
        try {
            outcome->result = work();
        } catch (...) {
            outcome->failure = std::current_exception();
        }
        return 0;
    });
    if (status != 0) {
        return std::nullopt;
    }
    if (outcome->failure) {
        std::rethrow_exception(outcome->failure);
    }
    return std::move(outcome->result);
}

}  // namespace platform
