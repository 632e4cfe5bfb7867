/*
 * Decides at each fault point whether the call fails, taking the lock only while some point is
 * armed.
 */
#include "platform/FaultSeam.h"

#include "platform/FaultTable_p.h"

namespace platform::fault {

namespace detail {

Table& table() {
    static Table faults;
    return faults;
}

}  // namespace detail

int at(Point point) {
    detail::Table& table = detail::table();
    if (!table.armed.load(std::memory_order_acquire)) {
        return 0;
    }
    const std::lock_guard lock(table.mutex);
    detail::Fault& f = table.of(point);
    if (f.nth < 0) {
        return 0;
    }
    // With nth 2, three calls give 0, error, 0.
    ++f.calls;
    return f.nth == 0 || f.calls == f.nth ? f.error : 0;
}

}  // namespace platform::fault
