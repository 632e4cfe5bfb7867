#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Interrupt.h"
#include "platform/RunAside.h"
#include "platform/outputfolder/WriteBack.h"
#include "platform/outputfolder/WriteOut_p.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The copies not yet on the disk are held to about half a second of what the
// disk takes, within these limits: enough on a fast disk that the copies never
// wait for it, little enough on a slow stick that the final flush is short.
constexpr qint64 kLeastUnwritten = qint64(16) << 20;
constexpr qint64 kMostUnwritten = qint64(256) << 20;
constexpr double kUnwrittenSeconds = 0.5;
// Each copy waiting for the disk holds a descriptor.
constexpr size_t kMostWaiting = 256;
// How much the disk must have taken before its speed is told from it.
constexpr qint64 kEnoughToMeasure = qint64(32) << 20;
// A large copy is waited for in parts, so that its progress shows.
constexpr qint64 kPart = qint64(4) << 20;

qint64 nsSince(Clock::time_point then) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - then).count();
}

}  // namespace

// Writes out each copy on a thread of its own, and waits until the disk has
// taken it: starting a write-out blocks while the disk's queue is full, and
// the threads that copy must not. The copies wait instead, in waitForRoom,
// while those on their way to the disk are more than it takes in half a
// second.
struct OutputFolder::WriteOut::Queue {
    Queue() : thread_([this] { work(); }) {}
    ~Queue() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        for (const Copy& copy : toStart_) {
            ::close(copy.fd);
        }
        for (const Copy& copy : toFinish_) {
            ::close(copy.fd);
        }
    }

    bool waitForRoom() {
        std::unique_lock lock(mutex_);
        while (!room_.wait_for(lock, std::chrono::milliseconds(50), [this] { return hasRoom(); })) {
            if (interruption() != 0) {
                return false;
            }
        }
        return true;
    }

    // Queues the file open at fd (a duplicate of it, so the caller may close
    // its own). An empty one counts as written at once; so does one the
    // system has no descriptor to spare for, left to the final flush.
    void start(int fd, qint64 size) {
        const std::lock_guard lock(mutex_);
        ++copied_;
        const int copy = size > 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
        if (copy < 0) {
            ++written_;
            room_.notify_all();
            return;
        }
        toStart_.push_back({copy, size, 0});
        if (unwritten_ == 0) {
            busySince_ = Clock::now();
        }
        unwritten_ += size;
        wake_.notify_all();
        room_.notify_all();
    }

    WriteProgress waitForProgress(const WriteProgress& seen,
                                  std::chrono::milliseconds atMost) const {
        std::unique_lock lock(mutex_);
        const auto now = [this] {
            double written = double(written_);
            if (!toFinish_.empty() && toFinish_.front().size > 0) {
                written += double(toFinish_.front().done) / double(toFinish_.front().size);
            }
            return WriteProgress{copied_, written};
        };
        room_.wait_for(lock, atMost, [&] {
            const WriteProgress current = now();
            return current.copied != seen.copied || current.written != seen.written;
        });
        return now();
    }

    // Returns once every queued write-out has been started (true), or as
    // soon as the program is asked to end (false).
    bool drain() {
        std::unique_lock lock(mutex_);
        while (!room_.wait_for(lock, std::chrono::milliseconds(50),
                               [this] { return toStart_.empty() && !busy_; })) {
            if (interruption() != 0) {
                return false;
            }
        }
        return true;
    }

private:
    struct Copy {
        int fd;
        qint64 size;
        qint64 done;  // bytes of it the disk has taken
    };

    bool hasRoom() const {
        const size_t waiting = toStart_.size() + toFinish_.size();
        if (waiting == 0) {
            return true;
        }
        // What the disk takes while it has copies to write, once it has taken
        // enough to tell: a disk lets the first few megabytes through at once.
        qint64 limit = kLeastUnwritten;
        const qint64 busyNs = busyNs_ + (unwritten_ > 0 ? nsSince(busySince_) : 0);
        if (taken_ >= kEnoughToMeasure && busyNs > 0) {
            const double perSecond = double(taken_) * 1e9 / double(busyNs);
            limit =
                std::clamp(qint64(perSecond * kUnwrittenSeconds), kLeastUnwritten, kMostUnwritten);
        }
        return unwritten_ < limit && waiting < kMostWaiting;
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !toStart_.empty() || !toFinish_.empty(); });
            if (stop_) {
                return;
            }
            busy_ = true;
            if (!toStart_.empty()) {
                // Every write-out is started before the oldest is waited for,
                // so that the disk has all of them queued.
                const Copy copy = toStart_.front();
                lock.unlock();
                ::sync_file_range(copy.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                lock.lock();
                toStart_.pop_front();
                toFinish_.push_back(copy);
            } else {
                const Copy copy = toFinish_.front();
                const qint64 part = std::min(kPart, copy.size - copy.done);
                lock.unlock();
                if (part > 0) {
                    // A failure to write shows in the final flush, which
                    // reports it; here the part counts as done either way.
                    ::sync_file_range(copy.fd, copy.done, part,
                                      SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                          SYNC_FILE_RANGE_WAIT_AFTER);
                }
                lock.lock();
                Copy& front = toFinish_.front();
                front.done += part;
                unwritten_ -= part;
                taken_ += part;
                if (front.done >= front.size) {
                    ::close(front.fd);
                    toFinish_.pop_front();
                    ++written_;
                }
            }
            if (unwritten_ == 0) {
                busyNs_ += nsSince(busySince_);
            }
            busy_ = false;
            room_.notify_all();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    // Told of each step: room for a copy, and progress to show.
    mutable std::condition_variable room_;
    std::deque<Copy> toStart_;
    std::deque<Copy> toFinish_;  // started, in order; the disk takes the front first
    qint64 copied_ = 0;          // copies handed over
    qint64 written_ = 0;         // of those, on the disk
    qint64 unwritten_ = 0;       // bytes queued, not yet on the disk
    qint64 taken_ = 0;           // bytes the disk has taken
    qint64 busyNs_ = 0;          // how long it had bytes to take, before busySince_
    Clock::time_point busySince_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

OutputFolder::WriteOut::WriteOut() : queue_(std::make_unique<Queue>()) {}
OutputFolder::WriteOut::~WriteOut() = default;

bool OutputFolder::WriteOut::waitForRoom() {
    return queue_->waitForRoom();
}

void OutputFolder::WriteOut::start(int fd, qint64 size) {
    // Now, not at the end: the disk works while the next files are copied,
    // and the gathering's one flush finds little left to do.
    queue_->start(fd, size);
}

WriteProgress OutputFolder::WriteOut::waitForProgress(const WriteProgress& seen,
                                                      std::chrono::milliseconds atMost) const {
    return queue_->waitForProgress(seen, atMost);
}

int OutputFolder::WriteOut::finish(int folder) {
    if (!queue_->drain()) {
        return EINTR;
    }
    // One syncfs writes out every file copied onto that filesystem; on a
    // slow stick it takes long, and Ctrl+C must not wait for it.
    const int fd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return errno;
    }
    return callUnlessInterrupted([fd] {
        const int error = ::syncfs(fd) == 0 ? 0 : errno;
        ::close(fd);
        return error;
    });
}

qint64 unwrittenBytes() {
    // Dirty pages wait to be written; those under write-back are on their way.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly)) {
        return -1;
    }
    qint64 kib = 0;
    int found = 0;
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        if (line.startsWith("Dirty:") || line.startsWith("Writeback:")) {
            kib += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
            ++found;
        }
    }
    return found == 2 ? kib * 1024 : -1;
}

}  // namespace platform
