#pragma once

// Small helpers shared by the file operations on Unix systems.
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#ifdef Q_OS_LINUX
#include <stdio.h>  // renameat2
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

#include "platform/FileStamps.h"
#include "platform/Interrupt.h"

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

// Renames from (in the folder fromDir) to to (in toDir) unless to exists:
// atomically, or not at all. Fails with EINVAL or ENOSYS where the system or
// the filesystem cannot refuse to replace.
inline int renameNoReplaceAt(int fromDir, const char* from, int toDir, const char* to) {
#if defined(Q_OS_LINUX) && defined(__GLIBC__) && \
    (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE);
#elif defined(Q_OS_LINUX) && defined(SYS_renameat2)
    return static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to,
                                      static_cast<unsigned>(RENAME_NOREPLACE)));
#else
    (void)fromDir;
    (void)from;
    (void)toDir;
    (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

// Whether link() failed with error because the filesystem has no hard links
// (FAT, some network filesystems), not because this link cannot be made.
inline bool noHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

// Which file a stat tells of, and how it stands.
inline FileStamp stampOf(const struct stat& info) {
#ifdef Q_OS_DARWIN
    const struct timespec& modified = info.st_mtimespec;
    const struct timespec& changed = info.st_ctimespec;
#else
    const struct timespec& modified = info.st_mtim;
    const struct timespec& changed = info.st_ctim;
#endif
    return FileStamp{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
                     qint64(info.st_size), qint64(modified.tv_sec) * 1000000000 + modified.tv_nsec,
                     qint64(changed.tv_sec) * 1000000000 + changed.tv_nsec};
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
