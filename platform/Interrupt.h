#pragma once

#include <memory>

// Lets long file work stop cleanly when the user or the system asks the
// program to end (Ctrl+C, Ctrl+\, a logout, kill, a timer or a CPU limit):
// while an InterruptScope lives, every signal whose default action would end
// the program and that comes from outside it is only noted, and the work asks
// interruption() between steps, undoes what it made and returns; the program
// then ends with endWithSignal(). SIGPIPE and SIGXFSZ, which a write to a
// closed pipe or past a file-size limit raises, are ignored instead, so that
// the write fails (EPIPE, EFBIG) and the work's own failure path runs. A
// signal the program was started with ignored (nohup, a background job) stays
// ignored. Signals of the program's own faults (SIGSEGV and the like) are left
// as they are: after one, no state can be trusted to undo anything.
namespace platform {

// Scopes nest as blocks do: each puts back the handlers that were in force
// when it began, so the end of an inner scope leaves the outer one's in force,
// and a signal noted in the inner scope still reads for the outer one.
class InterruptScope {
public:
    InterruptScope();
    ~InterruptScope();
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    struct Saved;  // the dispositions in force before the scope, one a signal
    std::unique_ptr<Saved> saved_;
};

// The signal that asked the program to end since the outermost scope began,
// or 0 (and always 0 outside a scope).
int interruption();

// For tests: acts as if signal had arrived.
void requestInterruption(int signal);

// Ends the program as signal's default action would (its exit status says
// that signal), once the work it interrupted has been undone.
[[noreturn]] void endWithSignal(int signal);

}  // namespace platform
