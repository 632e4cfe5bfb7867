#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Interrupt.h"
#include "platform/RunAside.h"
#include "platform/WriteBack.h"
#include "platform/WriteOut.h"

namespace platform {

// Starts the write-out of each copy on a thread of its own. Starting it does
// not wait for the disk, but it blocks while the disk's queue is full, and the
// thread that copies (a window's, often) must not.
struct OutputFolder::WriteOut::Queue {
    Queue() : thread_([this] { work(); }) {}
    ~Queue() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        for (const int fd : queue_) {
            ::close(fd);
        }
    }

    // Queues the file open at fd (a duplicate of it, so the caller may close
    // its own). With too many waiting, the file is left to the final flush
    // rather than hold more descriptors.
    void start(int fd) {
        const std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxWaiting) {
            return;
        }
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy >= 0) {
            queue_.push_back(copy);
            wake_.notify_all();
        }
    }

    // Returns once every queued write-out has been started (true), or as
    // soon as the program is asked to end (false).
    bool drain() {
        std::unique_lock lock(mutex_);
        while (!drained_.wait_for(lock, std::chrono::milliseconds(50),
                                  [this] { return queue_.empty() && !busy_; })) {
            if (interruption() != 0) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr size_t kMaxWaiting = 256;

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) {
                return;
            }
            const int fd = queue_.front();
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
            lock.lock();
            busy_ = false;
            drained_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<int> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

OutputFolder::WriteOut::WriteOut() = default;
OutputFolder::WriteOut::~WriteOut() = default;

void OutputFolder::WriteOut::start(int fd) {
    // Now, not at the end: the disk works while the next files are copied,
    // and the run's one flush finds little left to do.
    // The first copy makes the queue; copies in flight may come at once.
    std::call_once(made_, [this] { queue_ = std::make_unique<Queue>(); });
    queue_->start(fd);
}

int OutputFolder::WriteOut::finish(int folder) {
    if (queue_ && !queue_->drain()) {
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
