#pragma once

// Lets long file work stop cleanly when the user or the system asks the
// program to end (Ctrl+C, a logout, kill): while an InterruptScope lives,
// SIGINT, SIGTERM and SIGHUP only note the signal, and the work asks
// interruption() between steps, undoes what it made and returns.
namespace platform {

class InterruptScope {
public:
    InterruptScope();
    ~InterruptScope();
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;
};

// The signal that asked the program to end since the scope began, or 0 (and
// always 0 outside a scope).
int interruption();

// For tests: acts as if signal had arrived.
void requestInterruption(int signal);

}  // namespace platform
