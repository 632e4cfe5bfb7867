// The reader of platform/FileLook.h on Unix systems: which file stands at a
// path by fstatat, its bytes through a descriptor opened without waiting.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/FaultSeam.h"
#include "platform/FileLookSystem_p.h"
#include "platform/FileOps.h"
#include "platform/FileStamps.h"
#include "platform/PlatformError.h"
#include "platform/PosixIo_p.h"
#include "platform/Workers.h"

namespace platform {

using system::lookOf;

namespace {

FileLook failed(int error) {
    return lookOf(FileLook::Failed, {}, systemReason(error));
}

// The one reader: what stands at path, relative to the folder dir (or the
// working folder: AT_FDCWD).
FileLook lookIn(int dir, const char* path, Links links, bool readBytes, const FileStamp* expected,
                bool fromDevice = false) {
    const int noFollow = links == Links::Follow ? 0 : AT_SYMLINK_NOFOLLOW;
    struct stat info;
    // The type first: a pipe or a device is not even opened.
    if (::fstatat(dir, path, &info, noFollow) != 0) {
        return errno == ENOENT ? FileLook{} : failed(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return lookOf(FileLook::Other);
    }
    if (expected && posix::stampOf(info) != *expected) {
        return lookOf(FileLook::Changed, posix::stampOf(info));
    }
    if (!readBytes) {
        return lookOf(FileLook::Regular, posix::stampOf(info));
    }
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Follow ? 0 : O_NOFOLLOW);
    const posix::Descriptor fd(posix::retry([&] { return ::openat(dir, path, flags); }));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return {};
        }
        return error == ELOOP || error == ENXIO ? lookOf(FileLook::Other) : failed(error);
    }
    // What was opened decides: something else may have come in between.
    if (::fstat(fd.get(), &info) != 0) {
        return failed(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return lookOf(FileLook::Other);
    }
    FileLook look = lookOf(FileLook::Regular, posix::stampOf(info));
    if (expected && look.id != *expected) {
        look.kind = FileLook::Changed;
        return look;
    }
    if (fromDevice) {
        if (const int error = fault::at(fault::Point::ReadBack)) {
            return failed(error);
        }
#if defined(POSIX_FADV_DONTNEED)
        // Clean pages go; the read then asks the device. A system that keeps
        // them all the same (memory as the device, tmpfs) has nothing else.
        ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_DONTNEED);
#endif
    }
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        return lookOf(FileLook::Failed, {}, file.errorString());
    }
    try {
        look.hash = hashFile(file, pathText(path));
    } catch (const PlatformError& e) {
        return lookOf(FileLook::Failed, {}, e.reason());
    }
    // A write during the read may have left bytes of both versions.
    if (expected && (::fstat(fd.get(), &info) != 0 || posix::stampOf(info) != *expected)) {
        look.kind = FileLook::Changed;
    }
    return look;
}

}  // namespace

std::optional<FileStamp> stampOf(const QByteArray& path) {
    struct stat info;
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0) {
        return std::nullopt;
    }
    return posix::stampOf(info);
}

FileLook lookAtFile(const QByteArray& path, Links links, bool readBytes,
                    const FileStamp* expected) {
    return lookIn(AT_FDCWD, path.constData(), links, readBytes, expected);
}

namespace system {

std::optional<FileStamp> regularStamp(const FileToRead& file) {
    struct stat info;
    const int got = file.followLinks ? ::stat(file.path.constData(), &info)
                                     : ::lstat(file.path.constData(), &info);
    if (got != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return posix::stampOf(info);
}

struct LookFolder::Open {
    posix::Descriptor fd;
};

LookFolder::LookFolder(const QString& folder) : open_(std::make_unique<Open>()) {
    open_->fd.reset(posix::retry(
        [&] { return ::open(pathBytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (open_->fd.get() < 0) {
        throw PlatformError::ofSystem(QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")),
                                      {folder}, errno);
    }
}

LookFolder::~LookFolder() = default;

FileLook LookFolder::look(const QString& name, Read read) const {
    return lookIn(open_->fd.get(), pathBytes(name).constData(), Links::NotFollowed,
                  read != Read::Nothing, nullptr, read == Read::FromDevice);
}

}  // namespace system

}  // namespace platform
