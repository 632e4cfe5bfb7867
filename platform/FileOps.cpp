#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/PlatformError.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
#include <stdio.h>  // renameat2
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

namespace platform {

namespace {

const QString kRename = QStringLiteral("Rename file");
const QString kMakeDirectory = QStringLiteral("Make directory");
const QString kDelete = QStringLiteral("Delete file");

[[noreturn]] void fail(const QString& operation, const QStringList& paths, int error) {
    throw PlatformError::ofSystem(operation, paths, error);
}

#ifdef Q_OS_LINUX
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

bool removeEmptyFolder(const QString& path) {
    // rmdir refuses a folder that is not empty, atomically.
    return QDir().rmdir(path);
}

QString whyUnreadable(const QByteArray& path) {
#ifdef Q_OS_UNIX
    // The effective ids decide, as they do for open.
    if (::faccessat(AT_FDCWD, path.constData(), R_OK, AT_EACCESS) != 0) {
        return systemReason(errno);
    }
    return QString();
#else
    const QFileInfo info(QFile::decodeName(path));
    if (!info.exists()) {
        return systemReason(ENOENT);
    }
    return info.isReadable() ? QString() : systemReason(EACCES);
#endif
}

bool probePath(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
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
