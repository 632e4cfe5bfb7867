#include "platform/Interrupt.h"

#include <atomic>
#include <csignal>
#include <iterator>

namespace platform {

namespace {
volatile std::sig_atomic_t received = 0;
std::atomic<int> depth = 0;  // scopes alive

extern "C" void note(int signal) {
    received = signal;
}

#ifdef SIGHUP
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#else
constexpr int kSignals[] = {SIGINT, SIGTERM};
#endif
}  // namespace

InterruptScope::InterruptScope() {
    static_assert(std::size(kSignals) <= std::tuple_size_v<decltype(previous_)>);
    // Only the outermost scope starts afresh: a signal that came before an
    // inner scope began still asks the work around it to end.
    if (depth++ == 0) {
        received = 0;
    }
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        previous_[i] = std::signal(kSignals[i], note);
    }
}

InterruptScope::~InterruptScope() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        std::signal(kSignals[i], previous_[i] == SIG_ERR ? SIG_DFL : previous_[i]);
    }
    if (--depth == 0) {
        received = 0;
    }
}

int interruption() {
    return received;
}

void requestInterruption(int signal) {
    received = signal;
}

}  // namespace platform
