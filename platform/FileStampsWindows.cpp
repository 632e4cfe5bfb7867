// The reader of platform/FileLook.h on Windows: which file stands at a path by
// its handle (the volume's serial number and the file index), its bytes
// through Qt's file.
#include <windows.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/FaultSeam.h"
#include "platform/FileLookSystem_p.h"
#include "platform/FileOps.h"
#include "platform/FileStamps.h"
#include "platform/PlatformError.h"

namespace platform {

using system::lookOf;

namespace {

// The volume's serial number and the file index of what path opens (a folder
// too, with backup semantics), with its size, last write and last change.
std::optional<FileStamp> stampAt(const QString& path, Links links) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (links == Links::Follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    const bool got =
        ::GetFileInformationByHandle(handle, &info) != 0 &&
        ::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) != 0;
    ::CloseHandle(handle);
    if (!got) {
        return std::nullopt;
    }
    const auto join = [](DWORD high, DWORD low) { return (quint64(high) << 32) | quint64(low); };
    // 100 ns steps since 1601: only compared, never shown.
    return FileStamp{
        quint64(info.dwVolumeSerialNumber), join(info.nFileIndexHigh, info.nFileIndexLow),
        qint64(join(info.nFileSizeHigh, info.nFileSizeLow)),
        qint64(basic.LastWriteTime.QuadPart) * 100, qint64(basic.ChangeTime.QuadPart) * 100};
}

// Whether what stands at path is a regular file as links says: not a link or
// a junction unless followed, not a folder or a device.
bool isRegular(const QFileInfo& info, Links links) {
    return info.isFile() && (links == Links::Follow || !(info.isSymLink() || info.isJunction()));
}

}  // namespace

std::optional<FileStamp> stampOf(const QByteArray& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return stampAt(pathText(path), Links::Follow);
}

// The link and type checks come just before the read: Qt's own calls have no
// handle to look through.
FileLook lookAtFile(const QByteArray& path, Links links, bool readBytes,
                    const FileStamp* expected) {
    const QString name = pathText(path);
    const QFileInfo info(name);
    if (!info.exists() && !info.isSymLink()) {
        return {};
    }
    if (!isRegular(info, links)) {
        return lookOf(FileLook::Other);
    }
    const std::optional<FileStamp> stamp = stampAt(name, links);
    if (!stamp) {
        return lookOf(FileLook::Failed, {}, qt_error_string());
    }
    FileLook look = lookOf(FileLook::Regular, *stamp);
    if (expected && *stamp != *expected) {
        look.kind = FileLook::Changed;
        return look;
    }
    if (!readBytes) {
        return look;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return lookOf(FileLook::Failed, {}, file.errorString());
    }
    try {
        look.hash = hashFile(file, name);
    } catch (const PlatformError& e) {
        return lookOf(FileLook::Failed, {}, e.reason());
    }
    // Still the file stamped: another may have been put in its place.
    const std::optional<FileStamp> after = stampAt(name, links);
    if (!after || !after->asMade(*stamp) || (expected && *after != *expected)) {
        look.kind = FileLook::Changed;
    }
    return look;
}

namespace system {

std::optional<FileStamp> regularStamp(const FileToRead& file) {
    const QString path = pathText(file.path);
    const Links links = file.followLinks ? Links::Follow : Links::NotFollowed;
    if (!isRegular(QFileInfo(path), links)) {
        return std::nullopt;
    }
    return stampAt(path, links);
}

struct LookFolder::Open {
    QString folder;
};

LookFolder::LookFolder(const QString& folder) : open_(std::make_unique<Open>()) {
    if (!QFileInfo(folder).isDir()) {
        throw PlatformError::ofSystem(QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")),
                                      {folder}, ENOENT);
    }
    open_->folder = folder;
}

LookFolder::~LookFolder() = default;

// Windows has no advice to drop a file's cached pages: a copy is read back
// as the system gives it.
FileLook LookFolder::look(const QString& name, Read read) const {
    if (read == Read::FromDevice) {
        if (const int error = fault::at(fault::Point::ReadBack)) {
            return lookOf(FileLook::Failed, {}, systemReason(error));
        }
    }
    return lookAtFile(pathBytes(joined(open_->folder, name)), Links::NotFollowed,
                      read != Read::Nothing);
}

}  // namespace system

}  // namespace platform
