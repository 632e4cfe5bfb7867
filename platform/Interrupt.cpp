#include "platform/Interrupt.h"

#include <csignal>
#include <iterator>

namespace platform {

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void note(int signal) {
    received = signal;
}

#ifdef SIGHUP
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#else
constexpr int kSignals[] = {SIGINT, SIGTERM};
#endif
using Handler = void (*)(int);
Handler previous[std::size(kSignals)];
}  // namespace

InterruptScope::InterruptScope() {
    received = 0;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        previous[i] = std::signal(kSignals[i], note);
    }
}

InterruptScope::~InterruptScope() {
    received = 0;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        std::signal(kSignals[i], previous[i] == SIG_ERR ? SIG_DFL : previous[i]);
    }
}

int interruption() {
    return received;
}

void requestInterruption(int signal) {
    received = signal;
}

}  // namespace platform
