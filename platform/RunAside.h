#pragma once

#include <QtGlobal>
#include <atomic>
#include <functional>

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

// Runs work(begin, end) over slices of [0, count) side by side, each slice on
// a thread of its own (at most 8, no more than the cores, and none for fewer
// than perThread items), or all of it on this thread when one would do.
// Rethrows the first slice's failure once every slice has ended.
void inSlices(qsizetype count, qsizetype perThread,
              const std::function<void(qsizetype begin, qsizetype end)>& work);

}  // namespace platform
