/*
 * Picks how many copies may run at once by timing the run itself: a warm-up, the usual width, one
 * at a time and, if that is not clearly faster, the widest. Progress reports drive the steps, and
 * a true result means the allowance changed. Once decided, further reports change nothing.
 */
#include "core/CopyWidth.h"

#include <algorithm>

namespace core {

// With a widest of 1 or less, or too little work planned, nothing is measured and the usual width
// stands.
CopyWidth::CopyWidth(int widest, qint64 planned, Clock::time_point start)
    : widest_(widest),
      usual_(std::clamp(widest, 1, kUsualWidth)),
      allowed_(usual_),
      stretch_(widest > 1 && planned >= kStretchesToMeasure * kStretchWork ? Stretch::WarmUp
                                                                           : Stretch::Decided),
      began_(start) {}

// Copies taken before a change ran under the old width, so timing waits for them: with 40 taken
// and 36 finished, the next stretch starts at the first report of 40 or more.
void CopyWidth::widen(int allowed, qint64 taken) {
    if (allowed != allowed_) {
        allowed_ = allowed;
        settled_ = false;
        settledAt_ = taken;
    }
}

bool CopyWidth::cloning() {
    const int before = allowed_;
    allowed_ = usual_;
    stretch_ = Stretch::Decided;
    return allowed_ != before;
}

bool CopyWidth::note(qint64 taken, qint64 copies, qint64 bytes, Clock::time_point now) {
    if (stretch_ == Stretch::Decided) {
        return false;
    }
    const qint64 work = bytes + copies * kFileCost;
    if (!settled_) {
        if (copies < settledAt_) {
            return false;
        }
        settled_ = true;
        began_ = now;
        workBefore_ = work;
        copiesBefore_ = copies;
        return false;
    }
    // Both limits must be met, so a few large files cannot end a wide stretch before as many
    // copies as it allows have finished.
    if (work - workBefore_ < kStretchWork || copies - copiesBefore_ < allowed_) {
        return false;
    }
    const double seconds = std::chrono::duration<double>(now - began_).count();
    const double speed = seconds > 0 ? double(work - workBefore_) / seconds : 0;
    began_ = now;
    copiesBefore_ = copies;
    workBefore_ = work;
    const int before = allowed_;
    switch (stretch_) {
        case Stretch::WarmUp:
            stretch_ = Stretch::Usual;
            break;
        case Stretch::Usual:
            usualSpeed_ = speed;
            stretch_ = Stretch::OneAtATime;
            widen(1, taken);
            break;
        case Stretch::OneAtATime:
            // The allowance is already 1 here, so keeping it needs no call to widen.
            if (speed >= usualSpeed_ * kClearlyFaster) {
                stretch_ = Stretch::Decided;
            } else if (widest_ > usual_) {
                stretch_ = Stretch::Widest;
                widen(widest_, taken);
            } else {
                stretch_ = Stretch::Decided;
                widen(usual_, taken);
            }
            break;
        case Stretch::Widest:
            if (speed < usualSpeed_ * kClearlyFaster) {
                widen(usual_, taken);
            }
            stretch_ = Stretch::Decided;
            break;
        case Stretch::Decided:
            break;
    }
    return allowed_ != before;
}

}  // namespace core
