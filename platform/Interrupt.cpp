#include "platform/Interrupt.h"

#include <QtGlobal>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iterator>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform {

namespace {

volatile std::sig_atomic_t received = 0;
std::atomic<int> depth = 0;  // scopes alive
// The depth of the scope a stop was asked in, or 0 when none was.
std::atomic<int> stopDepth = 0;

extern "C" void note(int signal) {
    received = signal;
}

// Signals from outside the program whose default action ends it.
constexpr int kEnding[] = {
    SIGINT,   SIGTERM,
#ifdef Q_OS_UNIX
    SIGHUP,   SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#endif
#ifdef SIGBREAK
    SIGBREAK,
#endif
};

// Signals a failing write raises: ignored, so that the write reports it.
constexpr int kFailWrites[] = {
#ifdef Q_OS_UNIX
    SIGPIPE,
    SIGXFSZ,
#endif
    0,
};

constexpr size_t kHandled = std::size(kEnding) + std::size(kFailWrites);

#ifdef Q_OS_UNIX
using Disposition = struct sigaction;

// Sets handler for signal unless it is ignored now (the program was started
// so, or an outer scope ignores it); keeps what was in force in before.
// Returns whether it set it.
bool take(int signal, void (*handler)(int), Disposition& before) {
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) {
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a system call waiting when the signal comes returns
    // EINTR, so that nothing waits on after the program was asked to end.
    action.sa_flags = 0;
    return ::sigaction(signal, &action, nullptr) == 0;
}

void restore(int signal, const Disposition& before) {
    ::sigaction(signal, &before, nullptr);
}
#else
using Disposition = void (*)(int);

bool take(int signal, void (*handler)(int), Disposition& before) {
    before = std::signal(signal, handler);
    if (before == SIG_IGN) {
        std::signal(signal, SIG_IGN);
        return false;
    }
    return before != SIG_ERR;
}

void restore(int signal, const Disposition& before) {
    std::signal(signal, before == SIG_ERR ? SIG_DFL : before);
}
#endif

}  // namespace

struct InterruptScope::Saved {
    std::array<Disposition, kHandled> before{};
    std::array<bool, kHandled> taken{};
};

InterruptScope::InterruptScope() : saved_(std::make_unique<Saved>()) {
    // Only the outermost scope starts afresh: a signal that came before an
    // inner scope began still asks the work around it to end.
    if (depth++ == 0) {
        received = 0;
    }
    size_t i = 0;
    for (const int signal : kEnding) {
        saved_->taken[i] = take(signal, note, saved_->before[i]);
        ++i;
    }
    for (const int signal : kFailWrites) {
        saved_->taken[i] = signal != 0 && take(signal, SIG_IGN, saved_->before[i]);
        ++i;
    }
}

InterruptScope::~InterruptScope() {
    size_t i = 0;
    for (const int signal : kEnding) {
        if (saved_->taken[i]) {
            restore(signal, saved_->before[i]);
        }
        ++i;
    }
    for (const int signal : kFailWrites) {
        if (saved_->taken[i]) {
            restore(signal, saved_->before[i]);
        }
        ++i;
    }
    // A stop ends with the scope it was asked in; a signal only with the
    // outermost one.
    if (--depth < stopDepth) {
        stopDepth = 0;
    }
    if (depth == 0) {
        received = 0;
    }
}

int interruption() {
    if (const int signal = received) {
        return signal;
    }
    return stopDepth != 0 ? kStopAsked : 0;
}

int endingSignal() {
    return received;
}

void requestStop() {
    // A stop in force already was asked in this scope or one around it, and
    // holds as long as it.
    if (const int scopes = depth; scopes > 0 && stopDepth == 0) {
        stopDepth = scopes;
    }
}

void requestInterruption(int signal) {
    received = signal;
}

void endWithSignal(int signal) {
    std::signal(signal, SIG_DFL);
#ifdef Q_OS_UNIX
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
#endif
    std::raise(signal);
    // A signal whose default action does not end the program: end it so.
    std::_Exit(128 + signal);
}

}  // namespace platform
