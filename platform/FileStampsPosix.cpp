#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/FaultSeam.h"
#include "platform/FileStamps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/PosixIo.h"
#include "platform/Workers.h"

namespace platform {

namespace {

// Stats are quick: only many thousands are worth a second thread. A file
// read takes long enough that a few make one worth it.
constexpr qsizetype kStatsPerThread = 4096;
constexpr qsizetype kReadsPerThread = 8;

FileStamp stampOf(const struct stat& info) {
    const FileId id = posix::fileIdOf(info);
#ifdef Q_OS_DARWIN
    const struct timespec& changed = info.st_ctimespec;
#else
    const struct timespec& changed = info.st_ctim;
#endif
    return FileStamp{id.device, id.inode, id.size, id.modifiedNs,
                     qint64(changed.tv_sec) * 1000000000 + changed.tv_nsec};
}

std::optional<FileStamp> stampOf(const FileToRead& file) {
    struct stat info;
    const int got = file.followLinks ? ::stat(file.path.constData(), &info)
                                     : ::lstat(file.path.constData(), &info);
    if (got != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return stampOf(info);
}

std::optional<ContentHash> hashOne(const FileToRead& file, const FileStamp& stamp) {
    if (fault::at(fault::Point::ReadToCompare) != 0) {
        return std::nullopt;
    }
    // Without waiting: a pipe put in the file's place would block the open.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (file.followLinks ? 0 : O_NOFOLLOW);
    const int fd = posix::retry([&] { return ::open(file.path.constData(), flags); });
    if (fd < 0) {
        return std::nullopt;
    }
    QFile opened;
    if (!opened.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const auto unchanged = [&] {
        struct stat info;
        return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && stampOf(info) == stamp;
    };
    if (!unchanged()) {
        return std::nullopt;
    }
    try {
        const ContentHash hash = hashFile(opened);
        // A write during the read may have left bytes of both versions.
        return unchanged() ? std::optional(hash) : std::nullopt;
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<SourceId> entryIdOf(const QString& path) {
    // sourceIdOf tells no file by all 0: no file has inode 0.
    const SourceId id = path.isEmpty() ? SourceId{} : sourceIdOf(QFile::encodeName(path));
    return id == SourceId{} ? std::nullopt : std::optional(id);
}

std::vector<std::optional<FileStamp>> regularFileStamps(const QList<FileToRead>& files) {
    std::vector<std::optional<FileStamp>> stamps(size_t(files.size()));
    sideBySide(files.size(), kStatsPerThread, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            stamps[size_t(i)] = stampOf(files.at(i));
        }
    });
    return stamps;
}

std::vector<std::optional<ContentHash>> hashUnchanged(const QList<FileToRead>& files,
                                                      const std::vector<FileStamp>& stamps) {
    std::vector<std::optional<ContentHash>> hashes(size_t(files.size()));
    sideBySide(files.size(), kReadsPerThread, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end && interruption() == 0; ++i) {
            hashes[size_t(i)] = hashOne(files.at(i), stamps.at(size_t(i)));
        }
    });
    return hashes;
}

}  // namespace platform
