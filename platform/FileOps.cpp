#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/PlatformError.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
#include <linux/fs.h>  // FICLONE
#include <stdio.h>     // renameat2
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

namespace platform {

namespace {

const QString kCopy = QStringLiteral("Copy file");
const QString kRename = QStringLiteral("Rename file");
const QString kMakeDirectory = QStringLiteral("Make directory");
const QString kDelete = QStringLiteral("Delete file");
const QString kFlush = QStringLiteral("Flush to disk");

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

[[noreturn]] void fail(const QString& operation, const QStringList& paths, int error) {
    throw PlatformError(operation, paths, reasonOf(error));
}

#ifdef Q_OS_UNIX
// Retries a system call interrupted by a signal.
template <typename Call>
auto retry(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Closes a descriptor on every way out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports close's own error (0 when fine).
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};
#endif

#ifdef Q_OS_LINUX
// Errors that mean "this way of copying is not available here", not that the
// copy failed.
bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV ||
           error == EBADF || error == EPERM || error == ENOTTY;
}

// Copies all of in to out (both at offset 0), fastest way first. Returns 0 or
// the errno of the failure. Written against the system calls because
// QFile::copy flushes every target to disk, which makes copying thousands of
// files several times slower than cp.
int copyContents(int in, int out) {
    // A reflink shares the blocks on filesystems that have it (Btrfs, XFS).
    if (::ioctl(out, FICLONE, in) == 0) {
        return 0;
    }

    // Kernel-side copies. Each hands over to the next way only when it has
    // copied nothing yet, so the plain loop is the one to tell an empty file
    // from one these calls cannot read (files of /proc report size 0).
    off_t copied = 0;
    const auto kernelCopy = [&](auto call) -> std::optional<int> {
        for (;;) {
            const ssize_t n = retry(call);
            if (n > 0) {
                copied += n;
                continue;
            }
            if (n == 0 && copied > 0) {
                return 0;
            }
            if (n < 0 && (copied > 0 || !unsupported(errno))) {
                return errno;
            }
            return std::nullopt;  // not available here: try the next way
        }
    };
    constexpr size_t kChunk = size_t(1) << 30;
    if (const auto done =
            kernelCopy([&] { return ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0); })) {
        return *done;
    }
    if (const auto done = kernelCopy([&] { return ::sendfile(out, in, nullptr, kChunk); })) {
        return *done;
    }

    char buffer[128 * 1024];
    for (;;) {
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
        }
    }
}

int renameNoReplace(const char* from, const char* to) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#elif defined(SYS_renameat2)
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to,
                                      static_cast<unsigned>(RENAME_NOREPLACE)));
#else
    errno = ENOSYS;
    return -1;
#endif
}
#endif  // Q_OS_LINUX

}  // namespace

void copyFile(const QString& source, const QString& target) {
    const QStringList paths{source, target};
#ifdef Q_OS_LINUX
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    Descriptor in(retry([&] { return ::open(from.constData(), O_RDONLY | O_CLOEXEC); }));
    if (in.get() < 0) {
        fail(kCopy, paths, errno);
    }
    struct stat info;
    if (::fstat(in.get(), &info) != 0) {
        fail(kCopy, paths, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        fail(kCopy, paths, EISDIR);
    }
    // O_EXCL: an existing target, the source itself included, is never touched.
    Descriptor out(retry([&] {
        return ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0666);
    }));
    if (out.get() < 0) {
        fail(kCopy, paths, errno);
    }
    int error = copyContents(in.get(), out.get());
    const int closeError = out.close();
    if (error == 0) {
        error = closeError;
    }
    if (error != 0) {
        // Only the file this call created goes.
        ::unlink(to.constData());
        fail(kCopy, paths, error);
    }
#else
    if (QFileInfo::exists(target)) {
        fail(kCopy, paths, EEXIST);
    }
    QFile file(source);
    if (!file.copy(target)) {
        throw PlatformError(kCopy, paths, file.errorString());
    }
#endif
}

void renameFile(const QString& oldPath, const QString& newPath) {
    const QStringList paths{oldPath, newPath};
    if (oldPath == newPath) {
        if (!QFileInfo::exists(oldPath) && !QFileInfo(oldPath).isSymLink()) {
            fail(kRename, paths, ENOENT);
        }
        return;
    }
#ifdef Q_OS_LINUX
    const QByteArray from = QFile::encodeName(oldPath);
    const QByteArray to = QFile::encodeName(newPath);
    if (renameNoReplace(from.constData(), to.constData()) == 0) {
        return;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        fail(kRename, paths, errno);
    }
    // The filesystem has no no-replace rename: a hard link refuses an existing
    // name just as atomically.
    if (::link(from.constData(), to.constData()) == 0) {
        if (::unlink(from.constData()) != 0) {
            const int error = errno;
            ::unlink(to.constData());
            fail(kRename, paths, error);
        }
        return;
    }
    if (errno == EEXIST || errno == ENOENT || errno == EACCES || errno == EROFS) {
        fail(kRename, paths, errno);
    }
    // No hard links either (FAT, some network filesystems): check, then rename.
    struct stat info;
    if (::lstat(to.constData(), &info) == 0) {
        fail(kRename, paths, EEXIST);
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        fail(kRename, paths, errno);
    }
#else
    // QFile::rename refuses to replace an existing file.
    QFile file(oldPath);
    if (!file.rename(newPath)) {
        throw PlatformError(kRename, paths, file.errorString());
    }
#endif
}

void makeDirectory(const QString& path) {
#ifdef Q_OS_UNIX
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) {
        fail(kMakeDirectory, {path}, errno);
    }
#else
    // QDir::mkdir gives no reason of its own.
    if (QFileInfo::exists(path)) {
        fail(kMakeDirectory, {path}, EEXIST);
    }
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        fail(kMakeDirectory, {path}, ENOENT);
    }
    if (!QDir().mkdir(path)) {
        throw PlatformError(kMakeDirectory, {path}, QStringLiteral("The folder could not be made"));
    }
#endif
}

void deleteFile(const QString& path) {
#ifdef Q_OS_UNIX
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        fail(kDelete, {path}, errno);
    }
#else
    QFile file(path);
    if (!file.exists()) {
        fail(kDelete, {path}, ENOENT);
    }
    if (!file.remove()) {
        throw PlatformError(kDelete, {path}, file.errorString());
    }
#endif
}

bool probePath(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void flushFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    Descriptor dir(retry([&] {
        return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }));
    if (dir.get() < 0) {
        fail(kFlush, {folder}, errno);
    }
#ifdef Q_OS_LINUX
    // One syncfs writes out every file copied onto that filesystem.
    if (::syncfs(dir.get()) != 0) {
        fail(kFlush, {folder}, errno);
    }
#else
    if (::fsync(dir.get()) != 0) {
        fail(kFlush, {folder}, errno);
    }
    ::sync();
#endif
#else
    // The system writes the files out itself; a missing folder is still a failure.
    if (!probePath(folder)) {
        fail(kFlush, {folder}, ENOENT);
    }
#endif
}

QChar separator() {
    return QDir::separator();
}

bool endsWithSeparator(const QString& path) {
#ifdef Q_OS_WIN
    return path.endsWith(u'/') || path.endsWith(u'\\');
#else
    return path.endsWith(u'/');
#endif
}

}  // namespace platform
