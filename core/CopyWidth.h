#pragma once

#include <QtGlobal>
#include <chrono>

namespace core {

// How many copies a gathering keeps in flight, measured on the gathering itself: a stretch
// of it one at a time, then a stretch as wide as the output folder allows,
// and the wide way kept only where it made the copies clearly faster. Several
// at once is faster where the disk serves many requests together (an SSD, a
// virtual disk), slower where it must move between them (a rotating disk),
// and no faster where the disk is the bound anyway (a slow stick): only a
// measure tells them apart.
class CopyWidth {
public:
    using Clock = std::chrono::steady_clock;

    // widest: what the output folder allows; 1 tries nothing.
    CopyWidth(int widest, Clock::time_point start);

    // The copies to keep in flight now.
    int allowed() const { return allowed_; }

    // Notes that copies copies of bytes bytes in all have been made by now;
    // returns whether allowed() changed.
    bool note(qint64 copies, qint64 bytes, Clock::time_point now);

    // A stretch lasts until this much has been copied in it, and at least one
    // copy for each in flight: enough to tell the speeds apart.
    static constexpr qint64 kStretchBytes = qint64(16) << 20;
    // The wide way must be this much faster to be kept.
    static constexpr double kClearlyFaster = 1.1;

private:
    enum class Stretch { OneAtATime, Widest, Decided };

    int widest_;
    int allowed_;
    Stretch stretch_;
    Clock::time_point began_;
    qint64 copiesBefore_ = 0;
    qint64 bytesBefore_ = 0;
    double oneAtATime_ = 0;  // bytes per second
};

}  // namespace core
