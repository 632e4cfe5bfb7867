#pragma once

// Lets long file work stop cleanly when the user or the system asks the
// program to end (Ctrl+C, a logout, kill): while an InterruptScope lives,
// SIGINT, SIGTERM and SIGHUP only note the signal, and the work asks
// interruption() between steps, undoes what it made and returns.
#include <array>

namespace platform {

// Scopes nest as blocks do: each puts back the handlers that were in force when it began,
// so the end of an inner scope leaves the outer one's in force, and a signal
// noted in the inner scope still reads for the outer one.
class InterruptScope {
public:
    InterruptScope();
    ~InterruptScope();
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    using Handler = void (*)(int);
    std::array<Handler, 3> previous_{};  // one for each signal handled
};

// The signal that asked the program to end since the outermost scope began,
// or 0 (and always 0 outside a scope).
int interruption();

// For tests: acts as if signal had arrived.
void requestInterruption(int signal);

}  // namespace platform
