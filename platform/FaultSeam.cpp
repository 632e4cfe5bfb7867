#include "platform/FaultSeam.h"

#include <array>
#include <cstddef>

namespace platform::fault {

namespace {
struct Fault {
    int nth = -1;  // -1: none
    int error = 0;
    int calls = 0;
};
std::array<Fault, 6> faults;

Fault& of(Point point) {
    return faults.at(static_cast<std::size_t>(point));
}
}  // namespace

void inject(Point point, int nth, int error) {
    of(point) = Fault{nth, error, 0};
}

void clear() {
    faults.fill(Fault{});
}

int at(Point point) {
    Fault& f = of(point);
    if (f.nth < 0) {
        return 0;
    }
    ++f.calls;
    return f.nth == 0 || f.calls == f.nth ? f.error : 0;
}

}  // namespace platform::fault
