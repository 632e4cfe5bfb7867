#pragma once

#include <QtGlobal>
#include <chrono>

namespace core {

// How many copies a gathering keeps in flight, measured on the gathering itself: a
// short stretch of it one at a time, then a stretch at the usual width (4, or the
// widest the output folder allows where that is less), then, where it allows
// more, a stretch at the widest; each wider way is kept only where it made the
// copies clearly faster than the way before it. Several at once is faster
// where the disk serves many requests together (an SSD, a virtual disk) and
// where small files make the filesystem's own work the bound; slower where the
// disk must move between them (a rotating disk), and no faster where the disk
// is the bound anyway (a slow stick): only a measure tells them apart. Past
// the usual width, more threads mostly wait for each other on the output
// folder's own lock, which is why the widest must earn its place.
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

    // The work of a stretch, counted in bytes with each file as this many
    // more (a file costs its open, link and metadata whatever its size), so
    // that a stretch of small files is as short as one of large files.
    static constexpr qint64 kFileCost = qint64(64) << 10;
    // A stretch lasts until this much work has been done in it, and at least
    // one copy for each in flight: enough to tell the speeds apart, little
    // enough that the narrow stretch costs a small run little.
    static constexpr qint64 kStretchWork = qint64(8) << 20;
    // A wider way must be this much faster to be kept.
    static constexpr double kClearlyFaster = 1.1;
    // The width tried after one at a time.
    static constexpr int kUsualWidth = 4;

private:
    enum class Stretch { OneAtATime, Usual, Widest, Decided };

    int widest_;
    int allowed_;
    Stretch stretch_;
    Clock::time_point began_;
    qint64 workBefore_ = 0;
    qint64 copiesBefore_ = 0;
    double narrower_ = 0;  // work per second of the way kept so far
};

}  // namespace core
