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
//
// The user may also ask the work to stop (the window's Stop): requestStop()
// makes the work stop and undo as a signal would, but the program goes on;
// interruption() then reads kStopAsked, which is no signal's number, and
// endingSignal() stays 0, so that nothing ends the program for a stop.
namespace platform {

// What interruption() reads after requestStop(): negative, so never a signal.
inline constexpr int kStopAsked = -1;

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

// Whether the work should stop: the signal that asked the program to end
// since the outermost scope began; else kStopAsked when a stop was asked in a
// scope still alive; else 0 (and always 0 outside a scope). Safe from any
// thread.
int interruption();

// The signal that asked the program to end since the outermost scope began,
// or 0: never kStopAsked. What decides whether the program ends.
int endingSignal();

// Asks the work of the innermost scope alive to stop as a signal would,
// without asking the program to end. The stop holds while that scope lives
// (inner scopes begun and ended meanwhile leave it) and is gone once it ends;
// a signal that comes meanwhile reads over it. Outside a scope it does
// nothing.
void requestStop();

// For tests: acts as if signal had arrived.
void requestInterruption(int signal);

// Ends the program as signal's default action would (its exit status says
// that signal), once the work it interrupted has been undone.
[[noreturn]] void endWithSignal(int signal);

}  // namespace platform
