/*
 * Arms one point of the shared fault table and later restores it, both under the table's lock. The
 * point's whole earlier entry is kept, its call count too, so nested armings unwind when the inner
 * ends first.
 */
#include "platform/FaultArming.h"

#include <algorithm>

#include "platform/FaultTable_p.h"

namespace platform::fault {

namespace {

// After a change under the table's lock.
void noteWhetherArmed(detail::Table& table) {
    // nth 0 counts as armed, since it fails every call.
    const bool any = std::any_of(table.faults.cbegin(), table.faults.cend(),
                                 [](const detail::Fault& f) { return f.nth >= 0; });
    table.armed.store(any, std::memory_order_release);
}

}  // namespace

Armed::Armed(Point point, int nth, int error) : point_(point) {
    detail::Table& table = detail::table();
    const std::lock_guard lock(table.mutex);
    detail::Fault& f = table.of(point);
    nth_ = f.nth;
    error_ = f.error;
    calls_ = f.calls;
    f = detail::Fault{nth, error, 0};
    noteWhetherArmed(table);
}

Armed::~Armed() {
    disarm();
}

void Armed::disarm() {
    if (!armed_) {
        return;
    }
    // Keeps the destructor from restoring again after an early disarm().
    armed_ = false;
    detail::Table& table = detail::table();
    const std::lock_guard lock(table.mutex);
    table.of(point_) = detail::Fault{nth_, error_, calls_};
    noteWhetherArmed(table);
}

}  // namespace platform::fault
