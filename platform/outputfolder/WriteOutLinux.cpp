#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/Interrupt.h"
#include "platform/RunAside.h"
#include "platform/Workers.h"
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
// A copy is waited for in parts, so that a large one's progress shows, and
// so that a stop waits at most for one part to reach a slow disk: the wait
// cannot be broken off.
constexpr qint64 kPart = qint64(256) << 10;

qint64 nsSince(Clock::time_point then) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - then).count();
}

// Closes fds without waiting for the disk. The last descriptor of a copy
// taken back (its name removed) frees its pages, and the system frees no page
// on its way to the disk before the disk has taken it: each such close, and
// the program's end which closes them too, waits for that, seconds on a slow
// stick. So, once the program is to end, the last descriptors are dropped by
// a process of their own that nobody waits for (the child of a child, left to init); this process
// closes its own first, which are then not the last. Where no process can be made, the closes wait.
void closeWithoutWaiting(const std::vector<int>& fds) {
    if (fds.empty()) {
        return;
    }
    int closed[2];  // the helper's signal that this process has closed its own
    struct rlimit limit = {};
    const bool aside = ::pipe2(closed, O_CLOEXEC) == 0;
    const int most = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                         ? int(std::min<rlim_t>(limit.rlim_cur, 1 << 20))
                         : 1 << 20;
    const pid_t child = aside ? ::fork() : -1;
    if (child == 0) {
        // Only calls safe after a fork of a program with threads.
        if (::fork() != 0) {
            ::_exit(0);
        }
        ::setsid();  // no Ctrl+C of the terminal's
        for (int fd = 0; fd < most; ++fd) {
            if (fd != closed[0] && std::find(fds.begin(), fds.end(), fd) == fds.end()) {
                ::close(fd);
            }
        }
        char byte;
        while (::read(closed[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);  // the descriptors go with it
    }
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    for (const int fd : fds) {
        ::close(fd);
    }
    if (aside) {
        ::close(closed[0]);
        ::close(closed[1]);
    }
}

}  // namespace

// Writes out each copy on a thread of its own, and waits until the disk has
// taken it: starting a write-out blocks while the disk's queue is full, and
// the threads that copy must not (a small copy, which fills no queue, is
// started by its own thread and only waited for here). The copies wait
// instead, in waitForRoom, while those on their way to the disk are more
// than it takes in half a second. Nobody is woken for a step unless waiting for it: the copying
// threads pass waitForRoom without a lock while there is room, the thread
// is told of a copy only when it has nothing else to do, and the progress is
// read when asked (the run samples it) rather than signalled for each copy.
struct OutputFolder::WriteOut::Queue {
    Queue() {
        thread_.start(1, [this](int) { work(); });
    }
    ~Queue() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        try {
            thread_.join();
        } catch (...) {
            // The thread ran out of memory: its copies are closed below.
        }
        // Copies still on their way: a run taken back, whose copies are gone.
        // Where the program goes on (a stop, a failure), they are closed here:
        // a filesystem in user space keeps a removed file that is still open
        // under a hidden name, which must not outlast the run.
        if (endingSignal() == 0) {
            for (const Copy& copy : toStart_) {
                ::close(copy.fd);
            }
            for (const Copy& copy : toFinish_) {
                ::close(copy.fd);
            }
            return;
        }
        std::vector<int> fds;
        for (const Copy& copy : toStart_) {
            fds.push_back(copy.fd);
        }
        for (const Copy& copy : toFinish_) {
            fds.push_back(copy.fd);
        }
        closeWithoutWaiting(fds);
    }

    bool waitForRoom() {
        if (hasRoom()) {
            return true;
        }
        std::unique_lock lock(mutex_);
        ++roomWaiters_;
        bool room = true;
        while (!room_.wait_for(lock, std::chrono::milliseconds(50), [this] { return hasRoom(); })) {
            if (interruption() != 0) {
                room = false;
                break;
            }
        }
        --roomWaiters_;
        return room;
    }

    // Queues the file open at fd (a duplicate of it, so the caller may close
    // its own). An empty one counts as written at once; so does one the
    // system has no descriptor to spare for, left to the final flush.
    void start(int fd, qint64 size) {
        const int copy = size > 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
        // A small copy's write-out is started here, by the thread that made
        // it: for a small file the start is mostly the filesystem placing its
        // blocks, work the copying threads share, where the one thread would
        // hold them all back. A large one's start may wait for the disk's
        // queue, which a copying thread must not.
        const bool startedHere = copy >= 0 && size <= kPart;
        if (startedHere) {
            ::sync_file_range(copy, 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        const std::lock_guard lock(mutex_);
        ++copied_;
        if (copy < 0) {
            ++written_;
            tellIfDone();
            return;
        }
        (startedHere ? toFinish_ : toStart_).push_back({copy, size, 0});
        waiting_.fetch_add(1, std::memory_order_relaxed);
        if (unwritten_ == 0) {
            busySince_ = Clock::now();
        }
        unwritten_.fetch_add(size, std::memory_order_relaxed);
        if (idle_) {
            wake_.notify_one();
        }
    }

    // Sampled: returns at once unless every copy handed over is on the disk
    // and nothing changed since seen, and then waits until something does or
    // atMost has passed.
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
        ++doneWaiters_;
        done_.wait_for(lock, atMost, [&] {
            const WriteProgress current = now();
            return current.copied != seen.copied || current.written != seen.written;
        });
        --doneWaiters_;
        return now();
    }

    // Returns once every queued write-out has been started (true), or as
    // soon as the program is asked to end (false).
    bool drain() {
        std::unique_lock lock(mutex_);
        ++doneWaiters_;
        bool drained = true;
        while (!done_.wait_for(lock, std::chrono::milliseconds(50),
                               [this] { return toStart_.empty() && !busy_; })) {
            if (interruption() != 0) {
                drained = false;
                break;
            }
        }
        --doneWaiters_;
        return drained;
    }

private:
    struct Copy {
        int fd;
        qint64 size;
        qint64 done;  // bytes of it the disk has taken
    };

    // One copy may always go, however large, when none is on its way.
    bool hasRoom() const {
        const size_t waiting = waiting_.load(std::memory_order_relaxed);
        return waiting == 0 || (unwritten_.load(std::memory_order_relaxed) <
                                    limit_.load(std::memory_order_relaxed) &&
                                waiting < kMostWaiting);
    }

    // What the disk takes while it has copies to write, once it has taken
    // enough to tell: a disk lets the first few megabytes through at once.
    void measure() {
        const qint64 busyNs = busyNs_ + (unwritten_ > 0 ? nsSince(busySince_) : 0);
        if (taken_ >= kEnoughToMeasure && busyNs > 0) {
            const double perSecond = double(taken_) * 1e9 / double(busyNs);
            limit_ =
                std::clamp(qint64(perSecond * kUnwrittenSeconds), kLeastUnwritten, kMostUnwritten);
        }
    }

    // Wakes whoever waits for the end of the queue, once there is one to
    // tell of: every copy started (drain) or on the disk (the run's last
    // progress).
    void tellIfDone() {
        if (doneWaiters_ > 0 && toStart_.empty() && !busy_) {
            done_.notify_all();
        }
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            idle_ = true;
            wake_.wait(lock, [this] { return stop_ || !toStart_.empty() || !toFinish_.empty(); });
            idle_ = false;
            if (stop_) {
                return;
            }
            busy_ = true;
            int written = -1;  // a copy on the disk, whose descriptor goes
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
                unwritten_.fetch_sub(part, std::memory_order_relaxed);
                taken_ += part;
                if (front.done >= front.size) {
                    written = front.fd;
                    toFinish_.pop_front();
                    waiting_.fetch_sub(1, std::memory_order_relaxed);
                    ++written_;
                }
                measure();
            }
            if (unwritten_ == 0) {
                busyNs_ += nsSince(busySince_);
            }
            busy_ = false;
            if (roomWaiters_ > 0 && hasRoom()) {
                room_.notify_all();
            }
            if (toFinish_.empty() || doneWaiters_ > 0) {
                tellIfDone();
            }
            // Not under the lock, which the copies take to hand theirs over.
            if (written >= 0) {
                lock.unlock();
                ::close(written);
                lock.lock();
            }
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the thread: a copy to write out
    std::condition_variable room_;  // copies waiting for room
    // The end of the queue: drain, and the run's wait for its last copies.
    mutable std::condition_variable done_;
    std::deque<Copy> toStart_;
    std::deque<Copy> toFinish_;  // started, in order; the disk takes the front first
    qint64 copied_ = 0;          // copies handed over
    qint64 written_ = 0;         // of those, on the disk
    // Read without the lock by waitForRoom's quick look; changed under it.
    std::atomic<qint64> unwritten_ = 0;  // bytes queued, not yet on the disk
    std::atomic<size_t> waiting_ = 0;    // copies queued, each holding a descriptor
    std::atomic<qint64> limit_ = kLeastUnwritten;
    qint64 taken_ = 0;   // bytes the disk has taken
    qint64 busyNs_ = 0;  // how long it had bytes to take, before busySince_
    Clock::time_point busySince_;
    int roomWaiters_ = 0;
    mutable int doneWaiters_ = 0;
    bool idle_ = false;
    bool busy_ = false;
    bool stop_ = false;
    Workers thread_{"write-out"};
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
