#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/CopyEngine.h"
#include "platform/FaultSeam.h"
#include "platform/FileOps.h"
#include "platform/FolderEntries.h"
#include "platform/Interrupt.h"
#include "platform/OutputFolder.h"
#include "platform/OutputFolderTexts.h"
#include "platform/PlatformError.h"
#include "platform/PosixIo.h"
#include "platform/WriteOut.h"

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace platform {

using namespace outputfolder;

namespace {

#ifdef Q_OS_LINUX
// An unnamed file in the folder dir, which no one sees until it is linked in.
int openUnnamed(int dir, mode_t mode) {
    // O_EXCL must stay out: together with O_TMPFILE it would forbid the later linkat.
    return posix::retry([&] { return ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); });
}

// Gives the unnamed file fd the name to in the folder dir; fails with EEXIST
// rather than replace. By the descriptor itself while the system allows it
// (it takes privilege), else through its name in /proc, one lookup dearer.
int linkIn(int fd, int dir, const char* to, std::atomic<bool>& byDescriptor) {
    if (byDescriptor) {
        if (::linkat(fd, "", dir, to, AT_EMPTY_PATH) == 0) {
            return 0;
        }
        // These errors mean that this way is refused, so the /proc path is tried. Others, such as
        // EEXIST for a taken name, are final.
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) {
            return errno;
        }
        byDescriptor = false;
    }
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    // The /proc entry is a symbolic link: without AT_SYMLINK_FOLLOW the link itself, not the open
    // file, would be the one to get the name.
    return ::linkat(AT_FDCWD, self, dir, to, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}
#else
// No unnamed files on this system: every copy goes through a partial file.
int openUnnamed(int, mode_t) {
    // copyIn reads errno after a failed open, and EOPNOTSUPP is one of the values that send it to
    // partial files.
    errno = EOPNOTSUPP;
    return -1;
}

int linkIn(int, int, const char*, std::atomic<bool>&) {
    return EOPNOTSUPP;
}
#endif

// Whether two stats of one file tell of the same bytes: the size, the last
// write and the last change (which a write moves even where it set the
// modification time back).
bool sameBytes(const struct stat& before, const struct stat& after) {
#ifdef Q_OS_DARWIN
    const struct timespec &b = before.st_ctimespec, &a = after.st_ctimespec;
#else
    const struct timespec &b = before.st_ctim, &a = after.st_ctim;
#endif
    return posix::fileIdOf(before) == posix::fileIdOf(after) && b.tv_sec == a.tv_sec &&
           b.tv_nsec == a.tv_nsec;
}

// The digest of the file open at fd, read from its start; nothing when it
// cannot be read or changes from how before found it.
std::optional<ContentHash> digestOf(int fd, const struct stat& before) {
    if (fault::at(fault::Point::ReadToCompare) != 0) {
        return std::nullopt;
    }
    // Each thread's own block: a copy's digest allocates nothing.
    constexpr size_t kBlock = size_t(256) << 10;
    thread_local const std::unique_ptr<char[]> block(new char[kBlock]);
    ContentHasher hasher;
    for (off_t at = 0;;) {
        if (interruption() != 0) {
            return std::nullopt;
        }
        const ssize_t got = posix::retry([&] { return ::pread(fd, block.get(), kBlock, at); });
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        hasher.add(block.get(), got);
        at += got;
    }
    struct stat after;
    if (::fstat(fd, &after) != 0 || !sameBytes(before, after)) {
        return std::nullopt;
    }
    return hasher.digest();
}

}  // namespace

// Follows links, as the open in copyIn does, so both see the same file. The all-0 result of a
// failure makes copyIn skip its comparison.
SourceId sourceIdOf(const QByteArray& path) {
    struct stat info;
    if (::stat(path.constData(), &info) != 0) {
        return {};
    }
    return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

OutputFolder::OutputFolder(const QString& folder)
    : path_(folder), writeOut_(std::make_unique<WriteOut>()) {
    // "/a/" becomes "/a", while "/" is kept, since chopping it would leave an empty path.
    if (path_.size() > 1 && endsWithSeparator(path_)) {
        path_.chop(1);
    }
    fd_ = posix::retry([&] {
        return ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    if (fd_ < 0) {
        throw PlatformError::ofSystem(kOpen, {folder}, errno);
    }
}

OutputFolder::~OutputFolder() {
    // Reset by hand because members are destroyed only after this body, when the folder's
    // descriptor would already be closed.
    writeOut_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileId OutputFolder::copyIn(const QByteArray& source, const QString& name, const SourceId& planned,
                            std::optional<ContentHash>* digest) {
    const QString target = joined(path_, name);
    const QStringList paths{QFile::decodeName(source), target};
    const auto failWith = [&](int error) {
        if (error == EINTR && interruption() != 0) {
            throw PlatformError(kCopy, paths, kInterrupted);
        }
        throw PlatformError::ofSystem(kCopy, paths, error);
    };

    if (!writeOut_->waitForRoom()) {
        failWith(EINTR);
    }
    // Without waiting: opening a pipe for reading would wait for a writer.
    int error = fault::at(fault::Point::OpenSource);
    posix::Descriptor in(error != 0 ? -1 : posix::retry([&] {
        return ::open(source.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }));
    if (in.get() < 0) {
        failWith(error != 0 ? error : errno);
    }
    struct stat info;
    if (::fstat(in.get(), &info) != 0) {
        failWith(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        failWith(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        throw PlatformError(kCopy, paths, kNotRegular);
    }
    if (planned != SourceId{} &&
        planned != SourceId{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)}) {
        throw PlatformError(kCopy, paths, kChanged);
    }
    const mode_t mode = info.st_mode & 0666;
    const QByteArray to = QFile::encodeName(name);

    // Several copies may be in flight: this one decides its way once.
    bool unnamed = unnamedFiles_;
    posix::Descriptor out;
    if (unnamed) {
        error = fault::at(fault::Point::UnnamedFile);
        out.reset(error != 0 ? -1 : openUnnamed(fd_, mode));
        if (out.get() < 0) {
            error = error != 0 ? error : errno;
            if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) {
                failWith(error);
            }
            unnamedFiles_ = false;  // this filesystem has none: use partial files from now on
            unnamed = false;
        }
    }
    QByteArray partial;
    if (!unnamed) {
        partial = QFile::encodeName(hiddenName("copy"));
        out.reset(posix::retry([&] {
            return ::openat(fd_, partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            mode);
        }));
        if (out.get() < 0) {
            failWith(errno);
        }
    }

    bool shared = false;
    error = posix::copyContents(in.get(), out.get(), shared);
    if (error == 0) {
        error = fault::at(fault::Point::WriteCopy);
    }
    struct stat made;
    if (error == 0 && ::fstat(out.get(), &made) != 0) {
        error = errno;
    }
    if (error == 0) {
        writeOut_->start(out.get(), shared ? 0 : made.st_size);
        // While the disk takes the copy, the source's pages are still fresh.
        if (digest) {
            *digest = digestOf(in.get(), info);
        }
    }

    bool named = false;
    if (error == 0 && unnamed) {
        error = fault::at(fault::Point::PlaceCopy);
        if (error == 0) {
            error = linkIn(out.get(), fd_, to.constData(), linkByDescriptor_);
        }
        named = error == 0;
    }
    // A close can report a failed write-back: then the copy is not whole.
    const int closeError = out.close();
    if (error == 0) {
        error = closeError;
    }
    if (error == 0 && !unnamed) {
        error = fault::at(fault::Point::PlaceCopy);
        if (error == 0) {
            try {
                renameFile(joined(path_, QFile::decodeName(partial)), target);
                named = true;
            } catch (const PlatformError& e) {
                ::unlinkat(fd_, partial.constData(), 0);
                throw PlatformError(kCopy, paths, e.reason());
            }
        }
    }
    if (error != 0) {
        // Only what this call made goes.
        if (named) {
            ::unlinkat(fd_, to.constData(), 0);
        } else if (!partial.isEmpty()) {
            ::unlinkat(fd_, partial.constData(), 0);
        }
        failWith(error);
    }
    return posix::fileIdOf(made);
}

void OutputFolder::remove(const QString& name, const FileId& id) {
    const QString target = joined(path_, name);
    const QByteArray to = QFile::encodeName(name);
    if (const int error = fault::at(fault::Point::RemoveCopy)) {
        throw PlatformError::ofSystem(kRemove, {target}, error);
    }
    struct stat info;
    // Looks at the entry itself: a symbolic link now under the name is compared as a link, not as
    // the file it points to.
    if (::fstatat(fd_, to.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return;  // already gone
        }
        throw PlatformError::ofSystem(kRemove, {target}, errno);
    }
    if (posix::fileIdOf(info) != id) {
        throw PlatformError(kRemove, {target},
                            QStringLiteral(QT_TRANSLATE_NOOP(
                                "platform", "Another file stands under this name now")));
    }
    if (::unlinkat(fd_, to.constData(), 0) != 0) {
        throw PlatformError::ofSystem(kRemove, {target}, errno);
    }
}

int OutputFolder::copiesInFlight() const {
#ifdef Q_OS_LINUX
    // A filesystem in user space serves one request at a time.
    constexpr long kFuseMagic = 0x65735546;
    struct statfs info;
    if (::fstatfs(fd_, &info) == 0 && static_cast<long>(info.f_type) == kFuseMagic) {
        return 1;
    }
#endif
    // hardware_concurrency() may return 0 when the count is unknown, which becomes 1; 16 cores
    // give 8.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
}

WriteProgress OutputFolder::waitForProgress(const WriteProgress& seen,
                                            std::chrono::milliseconds atMost) const {
    return writeOut_->waitForProgress(seen, atMost);
}

void OutputFolder::flush() {
    if (const int error = fault::at(fault::Point::Flush)) {
        throw PlatformError::ofSystem(kFlush, {path_}, error);
    }
    if (const int error = writeOut_->finish(fd_)) {
        // As in copyIn, EINTR reads as "Interrupted" only if a stop was really asked for;
        // otherwise it is reported as a system error.
        if (error == EINTR && interruption() != 0) {
            throw PlatformError(kFlush, {path_}, kInterrupted);
        }
        throw PlatformError::ofSystem(kFlush, {path_}, error);
    }
}

}  // namespace platform
