#pragma once

#include "platform/FaultSeam.h"

namespace platform::fault {

// Arms one point of the fault seam for as long as it lives: the nth call at
// point from now on (1 = the next) fails with error (an errno value); nth 0
// makes every call fail. Its end puts back what the point was before, so a
// failed check that leaves a test early leaves nothing armed for the next.
//
//     const fault::Armed armed(fault::Point::Flush, 1, EIO);
//
// Only tests link this (the library sorvind_fault_arming): a shipped program
// cannot arm a fault, and the build refuses one that links it.
class Armed {
public:
    Armed(Point point, int nth, int error);
    ~Armed();
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;

    // Puts the point back now, for a test that goes on without the fault.
    void disarm();

private:
    bool armed_ = true;
    Point point_;
    int nth_;
    int error_;
    int calls_;
};

}  // namespace platform::fault
