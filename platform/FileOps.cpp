#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/PlatformError.h"
#include "platform/Workers.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>

#include "platform/Interrupt.h"
#include "platform/Texts.h"
#endif

#ifdef Q_OS_UNIX
#include "platform/PosixIo_p.h"
#endif

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#endif

namespace platform {

namespace {

const QString kRename = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Rename file"));
const QString kMakeDirectory = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Make directory"));
const QString kDelete = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Delete file"));

[[noreturn]] void fail(const QString& operation, const QStringList& paths, int error) {
    throw PlatformError::ofSystem(operation, paths, error);
}

// Below this many files a second thread costs more than it saves; from a
// thousand on one shortens the check (a dry run over 10,000 files took 0.85
// of its time with three threads).
constexpr qsizetype kFilesPerThread = 1024;

// readError() of files [begin, end), each folder opened once as its files
// come (they come folder by folder).
void askRange(const QList<QByteArray>& folders, const QList<FolderFile>& files, qsizetype begin,
              qsizetype end, std::vector<int>& errors) {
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
            errors[size_t(i)] = readError(folders.at(file.folder) + file.name);
        } else if (::faccessat(fd, file.name.constData(), R_OK, AT_EACCESS) != 0) {
            errors[size_t(i)] = errno;
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
#else
    for (qsizetype i = begin; i < end; ++i) {
        const FolderFile& file = files.at(i);
        errors[size_t(i)] = readError(folders.at(file.folder) + file.name);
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
    const QByteArray from = pathBytes(oldPath);
    const QByteArray to = pathBytes(newPath);
    if (posix::renameNoReplaceAt(AT_FDCWD, from.constData(), AT_FDCWD, to.constData()) == 0) {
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
    if (!posix::noHardLinks(errno)) {
        fail(kRename, paths, errno);
    }
    // No hard links either (FAT, some network filesystems): check, then
    // rename. A copy of a run is never placed this way (OutputFolder creates
    // its final name exclusively there); what is renamed here is the run's
    // own, under a name no one else picks.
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
    if (::mkdir(pathBytes(path).constData(), 0777) != 0) {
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
    if (::unlink(pathBytes(path).constData()) != 0) {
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

int readError(const QByteArray& path) {
#ifdef Q_OS_UNIX
    // The effective ids decide, as they do for open.
    return ::faccessat(AT_FDCWD, path.constData(), R_OK, AT_EACCESS) != 0 ? errno : 0;
#else
    const QFileInfo info(pathText(path));
    if (!info.exists()) {
        return ENOENT;
    }
    return info.isReadable() ? 0 : EACCES;
#endif
}

std::vector<int> readErrors(const QList<QByteArray>& folders, const QList<FolderFile>& files) {
    // Each slice writes only its own answers.
    std::vector<int> errors(size_t(files.size()));
    sideBySide(files.size(), kFilesPerThread, [&](qsizetype begin, qsizetype end) {
        askRange(folders, files, begin, end, errors);
    });
    return errors;
}

QString canonicalPath(const QString& path) {
#ifdef Q_OS_WIN
    // Qt's canonical path keeps the names in the case and form they were
    // given; the final path of a handle to the file has them as they are.
    const std::wstring wide =
        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    const HANDLE handle =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        std::wstring buffer(MAX_PATH, L'\0');
        DWORD length = ::GetFinalPathNameByHandleW(handle, buffer.data(), DWORD(buffer.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length >= buffer.size()) {  // the size it needs, its end included
            buffer.resize(length);
            length = ::GetFinalPathNameByHandleW(handle, buffer.data(), DWORD(buffer.size()),
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        }
        ::CloseHandle(handle);
        if (length > 0 && length < buffer.size()) {
            QString named = QString::fromWCharArray(buffer.data(), qsizetype(length));
            if (named.startsWith(QLatin1String("\\\\?\\UNC\\"))) {
                named = QStringLiteral("\\\\") + named.mid(8);
            } else if (named.startsWith(QLatin1String("\\\\?\\"))) {
                named = named.mid(4);
            }
            return QDir::fromNativeSeparators(named);
        }
    }
#endif
    return QFileInfo(path).canonicalFilePath();
}

bool isFileName(const QString& name) {
    return !name.isEmpty() && name != u'.' && name != QLatin1String("..") && !name.contains(u'/') &&
           !name.contains(QChar::Null)
#ifdef Q_OS_WIN
           && !name.contains(u'\\') && !name.contains(u':')
#endif
        ;
}

bool ownedByThisUser(const QFile& file) {
#ifdef Q_OS_UNIX
    struct stat info;
    return ::fstat(file.handle(), &info) == 0 && info.st_uid == ::geteuid();
#else
    (void)file;
    return true;  // a file of another user's profile is not this user's to open
#endif
}

QString hiddenName(const char* kind) {
    return QStringLiteral(".sorvind-%1-%2.part")
        .arg(QLatin1String(kind))
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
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

QString endingInSeparator(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    return endsWithSeparator(native) ? native : native + separator();
}

QString joined(const QString& folder, const QString& name) {
    return endingInSeparator(folder) + name;
}

RegularFileOpen openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    const bool write = mode & QIODevice::WriteOnly;
#ifdef Q_OS_UNIX
    const QByteArray name = pathBytes(path);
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
        return {RegularFileOpen::Failed, systemReason(error), error};
    }
    struct stat opened {};
    RegularFileOpen result;
    if (::fstat(fd, &opened) != 0) {
        result = {RegularFileOpen::Failed, systemReason(errno), errno};
    } else if (S_ISDIR(opened.st_mode)) {
        result = {RegularFileOpen::Folder, {}};
    } else if (!S_ISREG(opened.st_mode)) {
        result = {RegularFileOpen::NotRegular, {}};
    } else if (write && ::ftruncate(fd, 0) != 0) {
        result = {RegularFileOpen::Failed, systemReason(errno), errno};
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
    if (info.isDir()) {
        return {RegularFileOpen::Folder, {}};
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

QString openForReading(QFile& file, const QString& path, int atMostMs) {
#ifdef Q_OS_UNIX
    // Without waiting, a pipe opens at once even with no program at its other
    // end; then the wait for one is a poll that a signal or the time ends.
    const int fd = posix::retry(
        [&] { return ::open(pathBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0) {
        return systemReason(errno);
    }
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
        const QDeadlineTimer deadline(atMostMs);
        struct pollfd waiting = {fd, POLLIN, 0};
        int ready = 0;
        while (ready == 0 && interruption() == 0 && !deadline.hasExpired()) {
            ready = ::poll(&waiting, 1, 100);
            if (ready < 0 && errno == EINTR) {
                ready = 0;
            }
        }
        if (ready <= 0) {
            ::close(fd);
            if (interruption() != 0) {
                return Texts::tr(
                    "it is a pipe no program wrote to before the program was asked "
                    "to end");
            }
            return ready < 0 ? systemReason(errno)
                             : Texts::tr("it is a pipe no program wrote to within %1 seconds")
                                   .arg(atMostMs / 1000);
        }
    }
    // The rest is read as any file is: a read a signal interrupts fails.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
#else
    (void)atMostMs;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
#endif
}

}  // namespace platform
