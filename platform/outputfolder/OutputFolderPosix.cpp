#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/FaultSeam.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/PosixIo_p.h"
#include "platform/Texts.h"
#include "platform/outputfolder/CopyEngine_p.h"
#include "platform/outputfolder/FolderEntries_p.h"
#include "platform/outputfolder/OutputFolder.h"
#include "platform/outputfolder/OutputFolderTexts_p.h"
#include "platform/outputfolder/WriteOut_p.h"

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace platform {

using namespace outputfolder;

namespace {

#ifdef Q_OS_LINUX
// An unnamed file in the folder dir, which no one sees until it is linked in.
int openUnnamed(int dir, mode_t mode) {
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
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) {
            return errno;
        }
        byDescriptor = false;
    }
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, self, dir, to, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}
#else
// No unnamed files on this system: every copy goes through a partial file.
int openUnnamed(int, mode_t) {
    errno = EOPNOTSUPP;
    return -1;
}

int linkIn(int, int, const char*, std::atomic<bool>&) {
    return EOPNOTSUPP;
}
#endif

// Gives the partial file from the name to in the folder dir, never replacing:
// 0, or the errno of the failure.
int placeWithoutReplacing(int dir, const char* from, const char* to) {
    if (posix::renameNoReplaceAt(dir, from, dir, to) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A hard link refuses an existing name just as atomically.
    if (::linkat(dir, from, dir, to, 0) != 0) {
        return errno;
    }
    ::unlinkat(dir, from, 0);
    return 0;
}

// Whether the filesystem of the folder dir can give a file a new name without
// replacing one that stands there (a no-replace rename, or a hard link), asked
// with two hidden files of its own. Where it cannot (FAT through FUSE), check
// then rename would replace a file saved between the two.
bool refusesToReplace(int dir) {
    const QByteArray from = pathBytes(hiddenName("probe"));
    const QByteArray to = pathBytes(hiddenName("probe"));
    const int fd = ::openat(dir, from.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return true;  // the copy itself will say why nothing can be made here
    }
    ::close(fd);
    bool refuses = true;
    if (posix::renameNoReplaceAt(dir, from.constData(), dir, to.constData()) == 0) {
        ::unlinkat(dir, to.constData(), 0);
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        refuses = ::linkat(dir, from.constData(), dir, to.constData(), 0) == 0 ||
                  !posix::noHardLinks(errno);
        ::unlinkat(dir, to.constData(), 0);
    }
    ::unlinkat(dir, from.constData(), 0);
    return refuses;
}

// The digest of the file open at fd, read from its start; nothing when it
// cannot be read or changes from how before found it (its size, last write
// or last change, which a write moves even where it sets the last write
// back).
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
    if (::fstat(fd, &after) != 0 || posix::stampOf(after) != posix::stampOf(before)) {
        return std::nullopt;
    }
    return hasher.digest();
}

#ifdef Q_OS_LINUX
// Sets the write time of the file open at fd a nanosecond before the one made
// holds, and made to its stamp then: 0, or the errno of a stamp that could not
// be read again. A write time the system will not set is left as it is.
int setWriteTimeBack(int fd, struct stat& made) {
    struct timespec times[2] = {{0, UTIME_OMIT}, made.st_mtim};
    if (times[1].tv_nsec > 0) {
        --times[1].tv_nsec;
    } else {
        --times[1].tv_sec;
        times[1].tv_nsec = 999999999;
    }
    if (::futimens(fd, times) != 0) {
        return 0;
    }
    return ::fstat(fd, &made) == 0 ? 0 : errno;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
#endif

}  // namespace

OutputFolder::OutputFolder(const QString& folder)
    : path_(folder), writeOut_(std::make_unique<WriteOut>()) {
    if (path_.size() > 1 && endsWithSeparator(path_)) {
        path_.chop(1);
    }
    fd_ = posix::retry(
        [&] { return ::open(pathBytes(path_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd_ < 0) {
        throw PlatformError::ofSystem(kOpen, {folder}, errno);
    }
}

OutputFolder::~OutputFolder() {
    writeOut_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileStamp OutputFolder::copyIn(const QByteArray& source, const QString& name,
                               const FileStamp& planned, std::optional<ContentHash>* digest,
                               CloneDigest cloneDigest) {
    const QString target = joined(path_, name);
    const QStringList paths{pathText(source), target};
    const auto failWith = [&](int error) {
        if (error == EINTR && interruption() != 0) {
            throw Stopped(kCopy, paths);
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
    if (planned.known() && !planned.sameFile(posix::stampOf(info))) {
        throw PlatformError(kCopy, paths, kChanged);
    }
    const mode_t mode = info.st_mode & 0666;
    const QByteArray to = pathBytes(name);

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
    if (!unnamed && placeByRename_ < 0) {
        placeByRename_ = refusesToReplace(fd_) ? 1 : 0;
    }
    // Where a rename cannot refuse to replace, the copy is written under its
    // final name, made exclusively: it can be seen before it is whole, but no
    // file saved under that name meanwhile is ever replaced.
    const bool exclusive = !unnamed && placeByRename_ == 0;
    QByteArray partial;
    bool named = false;
    struct stat mine {};
    if (!unnamed) {
        if (!exclusive) {
            partial = pathBytes(hiddenName("copy"));
        }
        const QByteArray& made = exclusive ? to : partial;
        out.reset(posix::retry([&] {
            return ::openat(fd_, made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        }));
        if (out.get() < 0) {
            failWith(errno);
        }
        named = exclusive;
        ::fstat(out.get(), &mine);
    }

    bool shared = false;
    std::int64_t copied = 0;
    error = posix::copyContents(in.get(), out.get(), info.st_size, copied, shared, clones_);
    if (error == 0) {
        error = fault::at(fault::Point::WriteCopy);
    }
    // A copy is whole only with the bytes the file held: a filesystem that
    // reads short, or a file written meanwhile, is a failure, never a copy cut
    // short or grown. Size 0 may only mean that the system does not know it
    // (the files of /proc).
    QString wrongSize;
    if (error == 0 && (copied < info.st_size || (info.st_size > 0 && copied > info.st_size))) {
        wrongSize = Texts::tr(
                        "The copy got %1 bytes of the file's %2: the file was not read "
                        "whole or changed while it was copied")
                        .arg(copied)
                        .arg(qint64(info.st_size));
        error = EIO;
    }
    struct stat made;
    if (error == 0 && ::fstat(out.get(), &made) != 0) {
        error = errno;
    }
    if (error == 0) {
        if (shared) {
            sharedBlocks_.store(true, std::memory_order_relaxed);
        }
        writeOut_->start(out.get(), shared ? 0 : made.st_size);
        // While the disk takes the copy, the source's pages are still fresh.
        if (digest && (!shared || cloneDigest == CloneDigest::Taken)) {
            *digest = digestOf(in.get(), info);
        }
    }

#ifdef Q_OS_LINUX
    // A clone's stamp tells it unchanged later only where its change time
    // stands apart from its write time (a write sets both to one time), as
    // linking it in makes it. Where times move with the clock's tick, the
    // link falls in the clone's own tick and moves nothing: there the clone's
    // write time is set a nanosecond back while it is still unnamed, unless
    // it is small enough that reading it for its digest costs less. Both
    // ways forced on this machine, as a ratio to cp: btrfs, 10,000 clones of
    // 10 to 50 KB, 1.06 read and 1.13 set back; 359 shots (1.1 MB on
    // average) 1.29 read and 0.96 set back; XFS 1.05 either way, and 1.44
    // and 0.94.
    constexpr off_t kSetBackFrom = off_t(128) << 10;
    if (error == 0 && unnamed && shared && made.st_size > kSetBackFrom &&
        linkMovesChange_.load() == 0) {
        error = setWriteTimeBack(out.get(), made);
    }
#endif
    if (error == 0 && unnamed) {
        error = fault::at(fault::Point::PlaceCopy);
        if (error == 0) {
            error = linkIn(out.get(), fd_, to.constData(), linkByDescriptor_);
        }
        named = error == 0;
    }
#ifdef Q_OS_LINUX
    // Whether the link moves the change time is learned from the first clone.
    struct stat linked;
    if (unnamed && named && shared && linkMovesChange_.load() < 0 &&
        ::fstat(out.get(), &linked) == 0) {
        const bool moved = fault::at(fault::Point::LinkInTheCloneTick) == 0 &&
                           !sameTime(linked.st_ctim, linked.st_mtim);
        linkMovesChange_.store(moved ? 1 : 0);
    }
#endif
    // A close can report a failed write-back: then the copy is not whole.
    const int closeError = out.close();
    if (error == 0) {
        error = closeError;
    }
    if (error == 0 && !unnamed) {
        error = fault::at(fault::Point::PlaceCopy);
        if (error == 0 && !exclusive) {
            error = placeWithoutReplacing(fd_, partial.constData(), to.constData());
        }
        named = error == 0 || exclusive;
    }
    if (error != 0) {
        // Only what this call made goes.
        if (named && exclusive) {
            // Still the file made, unless something took its name meanwhile.
            struct stat standing;
            if (::fstatat(fd_, to.constData(), &standing, AT_SYMLINK_NOFOLLOW) == 0 &&
                standing.st_dev == mine.st_dev && standing.st_ino == mine.st_ino) {
                ::unlinkat(fd_, to.constData(), 0);
            }
        } else if (named) {
            ::unlinkat(fd_, to.constData(), 0);
        } else if (!partial.isEmpty()) {
            ::unlinkat(fd_, partial.constData(), 0);
        }
        if (!wrongSize.isEmpty()) {
            throw PlatformError(kCopy, paths, wrongSize);
        }
        failWith(error);
    }
    return posix::stampOf(made);
}

void OutputFolder::remove(const QString& name, const FileStamp& made) {
    const QString target = joined(path_, name);
    const QByteArray to = pathBytes(name);
    if (const int error = fault::at(fault::Point::RemoveCopy)) {
        throw PlatformError::ofSystem(kRemove, {target}, error);
    }
    struct stat info;
    if (::fstatat(fd_, to.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return;  // already gone
        }
        throw PlatformError::ofSystem(kRemove, {target}, errno);
    }
    if (!posix::stampOf(info).asMade(made)) {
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
        if (error == EINTR && interruption() != 0) {
            throw Stopped(kFlush, {path_});
        }
        throw PlatformError::ofSystem(kFlush, {path_}, error);
    }
}

}  // namespace platform
