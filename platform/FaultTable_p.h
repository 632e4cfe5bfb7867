#pragma once

// The table behind the fault seam, shared by at() and the tests' arming
// library; for those two alone.
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

#include "platform/FaultSeam.h"

namespace platform::fault::detail {

struct Fault {
    int nth = -1;  // -1: none
    int error = 0;
    int calls = 0;
};

struct Table {
    // Whether any point is armed: the only thing at() reads while none is,
    // which in a shipped program is always.
    std::atomic<bool> armed = false;
    // Guards faults: at() is also called off the test's thread (a gathering's flush
    // runs beside the window's thread).
    std::mutex mutex;
    std::array<Fault, static_cast<std::size_t>(Point::Count)> faults{};

    Fault& of(Point point) { return faults.at(static_cast<std::size_t>(point)); }
};

Table& table();

}  // namespace platform::fault::detail
