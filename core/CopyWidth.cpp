/*
 * Times at most two stretches of a run, each closed by note from the running totals it is passed,
 * then keeps allowed_ fixed.
 */
#include "core/CopyWidth.h"

namespace core {

CopyWidth::CopyWidth(int widest, Clock::time_point start)
    : widest_(widest),
      allowed_(1),
      stretch_(widest > 1 ? Stretch::OneAtATime : Stretch::Decided),
      began_(start) {}

bool CopyWidth::note(qint64 copies, qint64 bytes, Clock::time_point now) {
    // With widest_ 4, the second stretch needs 16 MiB and 4 copies beyond the totals saved at its
    // start.
    if (stretch_ == Stretch::Decided || bytes - bytesBefore_ < kStretchBytes ||
        copies - copiesBefore_ < allowed_) {
        return false;
    }
    const double seconds = std::chrono::duration<double>(now - began_).count();
    const double speed = seconds > 0 ? double(bytes - bytesBefore_) / seconds : 0;
    began_ = now;
    copiesBefore_ = copies;
    bytesBefore_ = bytes;
    if (stretch_ == Stretch::OneAtATime) {
        oneAtATime_ = speed;
        stretch_ = Stretch::Widest;
        allowed_ = widest_;
        return true;
    }
    stretch_ = Stretch::Decided;
    // After 100 MB/s one at a time, 115 keeps widest_, while 105 goes back to 1.
    if (speed >= oneAtATime_ * kClearlyFaster) {
        return false;  // the wide way stays
    }
    allowed_ = 1;
    return true;
}

}  // namespace core
