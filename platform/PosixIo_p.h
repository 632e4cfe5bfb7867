#pragma once

// Small helpers shared by the file operations on Unix systems.
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/Interrupt.h"
#include "platform/outputfolder/OutputFolder.h"

namespace platform::posix {

// Retries a system call interrupted by a signal, unless the signal asked the
// program to end: then the call fails with EINTR, so that nothing waits on.
template <typename Call>
auto retry(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR && interruption() == 0);
    return result;
}

// Which file a stat tells of, and how it stands.
inline FileId fileIdOf(const struct stat& info) {
#ifdef Q_OS_DARWIN
    const struct timespec& modified = info.st_mtimespec;
#else
    const struct timespec& modified = info.st_mtim;
#endif
    return FileId{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
                  qint64(modified.tv_sec) * 1000000000 + modified.tv_nsec, qint64(info.st_size)};
}

// Closes a descriptor on every way out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        close();
        fd_ = fd;
    }
    // Closes now and reports close's own error (0 when fine).
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

}  // namespace platform::posix
#endif
