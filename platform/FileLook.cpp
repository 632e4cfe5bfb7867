#include "platform/FileLook.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/Workers.h"
#include "platform/Texts.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PosixIo.h"
#endif

namespace platform {

namespace {

// Each file is read whole: a few make a thread worth its cost.
constexpr qsizetype kNamesPerThread = 16;

FileLook failed(const QString& reason) {
    FileLook look;
    look.kind = FileLook::Failed;
    look.reason = reason;
    return look;
}

FileLook other() {
    FileLook look;
    look.kind = FileLook::Other;
    return look;
}

#ifdef Q_OS_UNIX
struct Folder {
    explicit Folder(const QString& path)
        : fd(posix::retry([&] {
              return ::open(QFile::encodeName(path).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          })) {
        if (fd.get() < 0) {
            throw PlatformError::ofSystem(
                QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")), {path}, errno);
        }
    }
    posix::Descriptor fd;
};

FileLook lookAtOne(const Folder& folder, const QString& path, const QString& name, bool readBytes) {
    const QByteArray entry = QFile::encodeName(name);
    const int dir = folder.fd.get();
    struct stat info;
    // The type first: a pipe or a device is not even opened.
    if (::fstatat(dir, entry.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? FileLook{} : failed(systemReason(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return other();
    }
    const posix::Descriptor fd(posix::retry([&] {
        return ::openat(dir, entry.constData(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return {};
        }
        return error == ELOOP || error == ENXIO ? other() : failed(systemReason(error));
    }
    // What was opened decides: something else may have come in between.
    if (::fstat(fd.get(), &info) != 0) {
        return failed(systemReason(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return other();
    }
    FileLook look;
    look.kind = FileLook::Regular;
    look.id = posix::fileIdOf(info);
    if (!readBytes) {
        return look;
    }
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        return failed(file.errorString());
    }
    try {
        look.hash = hashFile(file, path);
    } catch (const PlatformError& e) {
        return failed(e.reason());
    }
    return look;
}
#else
// Qt's own calls, with no descriptor to look through: the link and type
// checks come just before the read.
struct Folder {
    explicit Folder(const QString& path) {
        if (!QFileInfo(path).isDir()) {
            throw PlatformError::ofSystem(
                QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")), {path}, ENOENT);
        }
    }
};

FileLook lookAtOne(const Folder&, const QString& path, const QString&, bool readBytes) {
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction()) {
        return other();
    }
    if (!info.exists()) {
        return {};
    }
    if (!info.isFile()) {
        return other();
    }
    FileLook look;
    look.kind = FileLook::Regular;
    look.id = FileId{0, 0, info.lastModified().toMSecsSinceEpoch() * 1000000, info.size()};
    if (!readBytes) {
        return look;
    }
    try {
        look.hash = hashFile(path);
    } catch (const PlatformError& e) {
        return failed(e.reason());
    }
    return look;
}
#endif

}  // namespace

std::vector<FileLook> lookAt(const QString& folder, const QStringList& names, bool readBytes) {
    const Folder opened(folder);
    // Each slice writes only its own looks.
    std::vector<FileLook> looks(size_t(names.size()));
    const auto lookAtRange = [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            const QString& name = names.at(i);
            if (interruption() != 0) {
                looks[size_t(i)] = failed(Texts::tr("Interrupted"));
            } else if (!isFileName(name)) {
                looks[size_t(i)] = failed(Texts::tr("Not a file name"));
            } else {
                looks[size_t(i)] = lookAtOne(opened, QDir(folder).filePath(name), name, readBytes);
            }
        }
    };
    sideBySide(names.size(), kNamesPerThread, lookAtRange);
    return looks;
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

}  // namespace platform
