#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/PlatformError.h"
#include "platform/Workers.h"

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

const QString kRename = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Rename file"));
const QString kMakeDirectory = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Make directory"));
const QString kDelete = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Delete file"));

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

// Below this many files a second thread costs more than it saves.
constexpr qsizetype kFilesPerThread = 4096;

// whyUnreadable() of files [begin, end), each folder opened once as its files
// come (they come folder by folder).
void askRange(const QList<QByteArray>& folders, const QList<FolderFile>& files, qsizetype begin,
              qsizetype end, std::vector<QString>& reasons) {
#if defined(Q_OS_UNIX) && defined(O_PATH)
    int open = -1;  // the folder index fd is open on, -1 for none yet
    int fd = -1;    // -1 when that folder could not be opened
    for (qsizetype i = begin; i < end; ++i) {
        const FolderFile& file = files.at(i);
        if (file.folder != open) {
            if (fd >= 0) {
                ::close(fd);
            }
            // O_PATH asks nothing of the folder itself: the lookup of each name
            // in it then needs the right to search it, as a lookup of the
            // whole path does.
            fd = ::open(folders.at(file.folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            open = file.folder;
        }
        if (fd < 0) {
            // Asked by its path, the file gets the reason the folder gives.
            reasons[size_t(i)] = whyUnreadable(folders.at(file.folder) + file.name);
        } else if (::faccessat(fd, file.name.constData(), R_OK, AT_EACCESS) != 0) {
            reasons[size_t(i)] = systemReason(errno);
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
#else
    for (qsizetype i = begin; i < end; ++i) {
        const FolderFile& file = files.at(i);
        reasons[size_t(i)] = whyUnreadable(folders.at(file.folder) + file.name);
    }
#endif
}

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
        throw PlatformError(
            kMakeDirectory, {path},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "The folder could not be made")));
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

std::vector<QString> whyUnreadable(const QList<QByteArray>& folders,
                                   const QList<FolderFile>& files) {
    // Each slice writes only its own answers.
    std::vector<QString> reasons(size_t(files.size()));
    sideBySide(files.size(), kFilesPerThread, [&](qsizetype begin, qsizetype end) {
        askRange(folders, files, begin, end, reasons);
    });
    return reasons;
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

RegularFileOpen openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    const bool write = mode & QIODevice::WriteOnly;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    const int flags = (write ? O_WRONLY | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::open(name.constData(), flags, 0600);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ELOOP && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return {RegularFileOpen::Link, {}};
        }
        if (error == ENXIO) {  // a pipe that nobody reads
            return {RegularFileOpen::NotRegular, {}};
        }
        return {RegularFileOpen::Failed, systemReason(error)};
    }
    struct stat opened {};
    RegularFileOpen result;
    if (::fstat(fd, &opened) != 0) {
        result = {RegularFileOpen::Failed, systemReason(errno)};
    } else if (S_ISDIR(opened.st_mode)) {
        result = {RegularFileOpen::Folder, {}};
    } else if (!S_ISREG(opened.st_mode)) {
        result = {RegularFileOpen::NotRegular, {}};
    } else if (write && ::ftruncate(fd, 0) != 0) {
        result = {RegularFileOpen::Failed, systemReason(errno)};
    } else if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        result = {RegularFileOpen::Failed, file.errorString()};
    } else {
        return result;
    }
    ::close(fd);
    return result;
#else
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction()) {
        return {RegularFileOpen::Link, {}};
    }
    if (info.exists() && !info.isFile()) {
        return {RegularFileOpen::NotRegular, {}};
    }
    file.setFileName(path);
    if (!file.open(write ? mode | QIODevice::Truncate : mode)) {
        return {RegularFileOpen::Failed, file.errorString()};
    }
    return {};
#endif
}

}  // namespace platform
