/*
 * Takes the same stamps from Windows file handles, one file after another in a plain loop. stampAt
 * does the asking for all: entryIdOf keeps only the device and inode of its answer, stampOf lets
 * only regular files through to it, and hashOne calls stampOf on both sides of the read.
 */
#include <windows.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "platform/FaultSeam.h"
#include "platform/FileStamps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"

namespace platform {

namespace {

// The volume's serial number and the file index of what path opens (a folder
// too, with backup semantics), with its size, last write and last change.
std::optional<FileStamp> stampAt(const QString& path, bool followLinks) {
    // CreateFileW opens a folder only with backup semantics, and entryIdOf asks about folders. The
    // reparse point flag opens a link itself instead of what it leads to.
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    // Access 0 asks for the attributes alone, so no right to read the content is needed, and
    // sharing everything keeps other programs free to read, write or delete the file meanwhile.
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    // The second call is there for the change time, which the first structure lacks. Both results
    // are gathered before the handle is closed, so it is closed on failure too.
    const bool got =
        ::GetFileInformationByHandle(handle, &info) != 0 &&
        ::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) != 0;
    ::CloseHandle(handle);
    if (!got) {
        return std::nullopt;
    }
    // Widened before the shift, as a 32-bit value cannot be shifted by 32: high 1 and low 5 give
    // 4294967301.
    const auto join = [](DWORD high, DWORD low) { return (quint64(high) << 32) | quint64(low); };
    // 100 ns steps since 1601: only compared, never shown.
    return FileStamp{
        quint64(info.dwVolumeSerialNumber), join(info.nFileIndexHigh, info.nFileIndexLow),
        qint64(join(info.nFileSizeHigh, info.nFileSizeLow)),
        qint64(basic.LastWriteTime.QuadPart) * 100, qint64(basic.ChangeTime.QuadPart) * 100};
}

std::optional<FileStamp> stampOf(const FileToRead& file) {
    const QString path = QFile::decodeName(file.path);
    const QFileInfo info(path);
    // isFile answers for the target of a link, so a link to a regular file passes it; links and
    // junctions need their own test when they are not to be followed.
    if (!info.isFile() || (!file.followLinks && (info.isSymLink() || info.isJunction()))) {
        return std::nullopt;
    }
    return stampAt(path, file.followLinks);
}

std::optional<ContentHash> hashOne(const FileToRead& file, const FileStamp& stamp) {
    // A nullopt from stampOf equals no stamp, so a file that is gone or no longer regular ends
    // here as well.
    if (fault::at(fault::Point::ReadToCompare) != 0 || stampOf(file) != stamp) {
        return std::nullopt;
    }
    QFile opened(QFile::decodeName(file.path));
    if (!opened.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    try {
        const ContentHash hash = hashFile(opened);
        // Stamped again because a write during the read may have mixed old and new bytes in the
        // digest.
        return stampOf(file) == stamp ? std::optional(hash) : std::nullopt;
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<SourceId> entryIdOf(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<FileStamp> id = stampAt(path, true);
    if (!id) {
        return std::nullopt;
    }
    return SourceId{id->device, id->inode};
}

std::vector<std::optional<FileStamp>> regularFileStamps(const QList<FileToRead>& files) {
    std::vector<std::optional<FileStamp>> stamps;
    stamps.reserve(size_t(files.size()));
    for (const FileToRead& file : files) {
        // A nullopt is added too, so that index i of the result still belongs to file i.
        stamps.push_back(stampOf(file));
    }
    return stamps;
}

std::vector<std::optional<ContentHash>> hashUnchanged(const QList<FileToRead>& files,
                                                      const std::vector<FileStamp>& stamps) {
    std::vector<std::optional<ContentHash>> hashes(size_t(files.size()));
    // A stop ends the loop between two files and leaves the remaining entries nullopt.
    for (qsizetype i = 0; i < files.size() && interruption() == 0; ++i) {
        hashes[size_t(i)] = hashOne(files.at(i), stamps.at(size_t(i)));
    }
    return hashes;
}

}  // namespace platform
