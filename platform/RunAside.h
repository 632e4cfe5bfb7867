#pragma once

#include <atomic>
#include <functional>

namespace platform {

// Runs work to its end on a thread of its own while this thread goes on with
// meanwhile, which must return soon after done turns true. Rethrows what work
// throws. For a long wait (a flush to a slow disk) that must not freeze a
// window or leave a terminal silent.
void runAside(const std::function<void()>& work,
              const std::function<void(const std::atomic<bool>& done)>& meanwhile);

}  // namespace platform
