#include "platform/outputfolder/CopyEngine_p.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/Interrupt.h"
#include "platform/PosixIo_p.h"

#ifdef Q_OS_LINUX
#include <linux/fs.h>  // FICLONE
#include <sys/ioctl.h>
#include <sys/sendfile.h>

#include <optional>
#endif

namespace platform::posix {

namespace {

// Copies the rest of in to out through a buffer: the way that works on every
// system and file. Returns 0, EINTR when the program was asked to end, or the
// errno of the failure; copied counts the bytes written.
int copyByReading(int in, int out, std::int64_t& copied) {
    char buffer[128 * 1024];
    for (;;) {
        if (interruption() != 0) {
            return EINTR;
        }
        const ssize_t n = retry([&] { return ::read(in, buffer, sizeof buffer); });
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return 0;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = retry([&] { return ::write(out, buffer + done, size_t(n - done)); });
            if (w < 0) {
                return errno;
            }
            done += w;
            copied += w;
        }
    }
}

#ifdef Q_OS_LINUX
// Errors that mean "this way of copying is not available here", not that the
// copy failed.
bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV ||
           error == EBADF || error == EPERM || error == ENOTTY;
}

// The kernel's own ways of copying, fastest first; nullopt when none of them
// is available for these two files. Written against the system calls because
// QFile::copy flushes every target to disk, which makes copying thousands of
// files several times slower than cp.
std::optional<int> copyInKernel(int in, int out, std::int64_t size, std::int64_t& copied,
                                bool& shared, std::atomic<bool>& clones) {
    // A reflink shares the blocks on filesystems that have it (Btrfs, XFS).
    // A filesystem without them says so to every copy (ext4: EOPNOTSUPP); a
    // source on another filesystem (EXDEV) or a file that cannot share its
    // blocks (EINVAL) proves nothing of the next.
    if (clones.load(std::memory_order_relaxed)) {
        if (::ioctl(out, FICLONE, in) == 0) {
            shared = true;
            struct stat made;
            copied = ::fstat(out, &made) == 0 ? made.st_size : 0;
            return 0;
        }
        if (errno == EOPNOTSUPP || errno == ENOTTY) {
            clones.store(false, std::memory_order_relaxed);
        }
    }
    // The bytes are read then: all of them asked for at once, so that a cold
    // source is read in large requests, not in the read-ahead's small steps.
    // A file within one step of the read-ahead is read whole at once anyway.
    constexpr std::int64_t kReadAhead = 128 << 10;
    if (size > kReadAhead) {
        ::posix_fadvise(in, 0, 0, POSIX_FADV_WILLNEED);
    }

    // Kernel-side copies, in chunks small enough to stop between them soon
    // after an interruption. Each hands over to the next way only when it has
    // copied nothing yet, so the plain loop is the one to tell an empty file
    // from one these calls cannot read (files of /proc report size 0). One
    // that ends before the size the file had (some filesystems in user space
    // answer a kernel copy with less than a read would) leaves the rest to
    // the plain loop, from where it stopped.
    constexpr size_t kChunk = size_t(8) << 20;
    const auto kernelCopy = [&](auto call) -> std::optional<int> {
        for (;;) {
            if (interruption() != 0) {
                return EINTR;
            }
            const ssize_t n = retry(call);
            if (n > 0) {
                copied += n;
                continue;
            }
            if (n == 0 && copied > 0) {
                return copied >= size ? 0 : copyByReading(in, out, copied);
            }
            if (n < 0 && (copied > 0 || !unsupported(errno))) {
                return errno;
            }
            return std::nullopt;  // not available here: try the next way
        }
    };
    if (const auto done =
            kernelCopy([&] { return ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0); })) {
        return done;
    }
    return kernelCopy([&] { return ::sendfile(out, in, nullptr, kChunk); });
}
#endif  // Q_OS_LINUX

}  // namespace

int copyContents(int in, int out, std::int64_t size, std::int64_t& copied, bool& shared,
                 std::atomic<bool>& clones) {
    shared = false;
    copied = 0;
#ifdef Q_OS_LINUX
    if (const auto done = copyInKernel(in, out, size, copied, shared, clones)) {
        return *done;
    }
#else
    (void)size;
    (void)clones;
#endif
    return copyByReading(in, out, copied);
}

}  // namespace platform::posix
