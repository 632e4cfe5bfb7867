#include "core/CopyWidth.h"

#include <algorithm>

namespace core {

CopyWidth::CopyWidth(int widest, Clock::time_point start)
    : widest_(widest),
      allowed_(1),
      stretch_(widest > 1 ? Stretch::OneAtATime : Stretch::Decided),
      began_(start) {}

bool CopyWidth::note(qint64 copies, qint64 bytes, Clock::time_point now) {
    const qint64 work = bytes + copies * kFileCost;
    if (stretch_ == Stretch::Decided || work - workBefore_ < kStretchWork ||
        copies - copiesBefore_ < allowed_) {
        return false;
    }
    const double seconds = std::chrono::duration<double>(now - began_).count();
    const double speed = seconds > 0 ? double(work - workBefore_) / seconds : 0;
    began_ = now;
    copiesBefore_ = copies;
    workBefore_ = work;
    const int before = allowed_;
    switch (stretch_) {
        case Stretch::OneAtATime:
            narrower_ = speed;
            stretch_ = Stretch::Usual;
            allowed_ = std::min(kUsualWidth, widest_);
            break;
        case Stretch::Usual:
            if (speed < narrower_ * kClearlyFaster) {
                allowed_ = 1;
                stretch_ = Stretch::Decided;
            } else if (widest_ > allowed_) {
                narrower_ = speed;
                stretch_ = Stretch::Widest;
                allowed_ = widest_;
            } else {
                stretch_ = Stretch::Decided;
            }
            break;
        case Stretch::Widest:
            if (speed < narrower_ * kClearlyFaster) {
                allowed_ = std::min(kUsualWidth, widest_);
            }
            stretch_ = Stretch::Decided;
            break;
        case Stretch::Decided:
            break;
    }
    return allowed_ != before;
}

}  // namespace core
