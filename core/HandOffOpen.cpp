#include "core/HandOffOpen.h"

#include <QFileInfo>

#include "platform/PlatformError.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace core {

namespace {

QString linkRefused(QIODevice::OpenMode mode) {
    return mode & QIODevice::WriteOnly
               ? QStringLiteral("it is a link, and the map list is never written through a link")
               : QStringLiteral("it is a link, and the map list is never read through a link");
}

const QString kNotRegular = QStringLiteral("it is not a regular file");

}  // namespace

std::optional<QString> openOwnFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    const bool write = mode & QIODevice::WriteOnly;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // Without blocking, so that a pipe in its place cannot hold the window;
    // the type is checked on what was opened, so nothing can be swapped in
    // between the check and the use.
    const int flags = (write ? O_WRONLY | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::open(name.constData(), flags, 0600);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ELOOP && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return linkRefused(mode);
        }
        if (error == ENXIO) {  // a pipe that nobody reads
            return kNotRegular;
        }
        return platform::systemReason(error);
    }
    struct stat opened {};
    QString why;
    if (::fstat(fd, &opened) != 0) {
        why = platform::systemReason(errno);
    } else if (S_ISDIR(opened.st_mode)) {
        why = QStringLiteral("it is a folder");
    } else if (!S_ISREG(opened.st_mode)) {
        why = kNotRegular;
    } else if (write && ::ftruncate(fd, 0) != 0) {
        why = platform::systemReason(errno);
    } else if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        why = file.errorString();
    } else {
        return std::nullopt;
    }
    ::close(fd);
    return why;
#else
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction()) {
        return linkRefused(mode);
    }
    if (info.exists() && !info.isFile()) {
        return kNotRegular;
    }
    file.setFileName(path);
    if (!file.open(write ? mode | QIODevice::Truncate : mode)) {
        return file.errorString();
    }
    return std::nullopt;
#endif
}

}  // namespace core
