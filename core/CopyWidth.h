#pragma once

#include <QtGlobal>
#include <algorithm>
#include <chrono>

namespace core {

// How many copies a gathering keeps in flight, measured on the gathering itself:
// it starts at the usual width (4, or the widest the output folder allows
// where that is less), then tries a stretch one at a time and, where the
// folder allows more, a stretch at the widest, and keeps a narrower or wider
// way only where it made the copies clearly faster than the usual one.
// Several at once is faster where the disk serves many requests together (an
// SSD, a virtual disk) and where small files make the filesystem's own work
// the bound; one at a time may be faster where the disk must move between
// them (a rotating disk), and is no faster where the disk is the bound anyway
// (a slow stick): only a measure tells them apart. The usual width is the
// one kept when the measure cannot tell, as the one that is never far from
// the best: on small files one at a time takes two to three times as long.
// A short run is not measured at all: its stretches would be most of it;
// nor are clones, whose width is their own (forClones).
class CopyWidth {
public:
    using Clock = std::chrono::steady_clock;

    // widest: what the output folder allows; 1 tries nothing. planned: the
    // run's work (its bytes, and kFileCost for each file).
    CopyWidth(int widest, qint64 planned, Clock::time_point start);

    // The copies to keep in flight now.
    int allowed() const { return allowed_; }

    // Whether a stretch is still being measured: the caller then notes the
    // copies often, as a stretch of small files lasts a few milliseconds.
    bool measuring() const { return stretch_ != Stretch::Decided; }

    // Tells that the copies share their sources' blocks (clones): the measure
    // ends at the usual width, which forClones narrows. Returns whether
    // allowed() changed; told again, changes nothing.
    bool cloning();

    // The copies to keep in flight, of allowed, where they are clones. A
    // clone's work is the filesystem's metadata alone, and the locks of the
    // one folder they all go into let no more than two go on at once: 10,000
    // small clones took 1.04 (XFS) and 1.09 (btrfs) of cp's time two at a
    // time, 1.09 and 1.15 one at a time, 1.47 and 1.24 four at a time, 1.54
    // and 1.27 eight at a time; 359 shots 0.94 and 0.97 two at a time, 1.16
    // and 1.18 four at a time.
    static int forClones(int allowed) { return std::min(allowed, kCloneWidth); }
    static constexpr int kCloneWidth = 2;

    // Notes that taken copies have been taken so far and copies of them, of
    // bytes bytes in all, made; returns whether allowed() changed.
    bool note(qint64 taken, qint64 copies, qint64 bytes, Clock::time_point now);

    // The work of a stretch, counted in bytes with each file as this many
    // more (a file costs its open, link and metadata whatever its size), so
    // that a stretch of small files is as short as one of large files.
    static constexpr qint64 kFileCost = qint64(64) << 10;
    // A stretch lasts until this much work has been done in it, and at least
    // one copy for each in flight: enough to tell the speeds apart, little
    // enough that the one-at-a-time stretch costs a small run little.
    static constexpr qint64 kStretchWork = qint64(8) << 20;
    // A run of less work than this many stretches keeps the usual width.
    static constexpr qint64 kStretchesToMeasure = 16;
    // Another way must be this much faster than the usual one to be kept.
    static constexpr double kClearlyFaster = 1.1;
    // The width a run starts at and keeps unless another is clearly faster.
    static constexpr int kUsualWidth = 4;

private:
    // The first stretch warms up (threads started, caches filled) and is
    // not compared.
    enum class Stretch { WarmUp, Usual, OneAtATime, Widest, Decided };

    void widen(int allowed, qint64 taken);

    int widest_;
    int usual_;
    int allowed_;
    Stretch stretch_;
    // A stretch is measured from the moment the copies taken before its
    // width was set have been made (as many as settledAt_), so that neither
    // the copies a wider width leaves in flight nor a wider width's start
    // count for it.
    bool settled_ = true;
    qint64 settledAt_ = 0;
    Clock::time_point began_;
    qint64 workBefore_ = 0;
    qint64 copiesBefore_ = 0;
    double usualSpeed_ = 0;  // work per second at the usual width
};

}  // namespace core
