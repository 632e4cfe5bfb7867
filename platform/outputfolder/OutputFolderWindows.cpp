#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/FaultSeam.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/outputfolder/FolderEntries_p.h"
#include "platform/outputfolder/OutputFolder.h"
#include "platform/outputfolder/OutputFolderTexts_p.h"
#include "platform/outputfolder/WriteBack.h"
#include "platform/outputfolder/WriteCount_p.h"

// The output folder through Qt's and the system's file calls: the system
// writes the copies out itself, and a copy is made under a hidden partial name
// the system deletes should the program die, then named.
namespace platform {

using namespace outputfolder;

namespace {

// An open file, closed when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (isOpen()) {
            close();
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void close() {
        ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// The path in the form that lifts the 260-character limit.
std::wstring longPath(const QString& path) {
    const QString native =
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (native.startsWith(QLatin1String("\\\\"))) {
        return (QStringLiteral("\\\\?\\UNC\\") + native.mid(2)).toStdWString();
    }
    return (QStringLiteral("\\\\?\\") + native).toStdWString();
}

// What the system says of its last error; a name taken is worded as
// everywhere else in the folder.
QString lastReason() {
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        return systemReason(EEXIST);
    }
    return qt_error_string(int(error));
}

// Marks an open file to be deleted once its last handle closes (the system
// does it however the program ends), or takes the mark back.
bool markForDeletion(HANDLE file, bool deletes) {
    FILE_DISPOSITION_INFO info{BOOLEAN(deletes ? TRUE : FALSE)};
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &info, sizeof info) != 0;
}

// Names an open file, never in place of an existing one.
bool renameOpen(HANDLE file, const std::wstring& to) {
    const DWORD bytes = DWORD(to.size() * sizeof(wchar_t));
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = bytes;
    std::memcpy(info->FileName, to.data(), bytes);
    return ::SetFileInformationByHandle(file, FileRenameInfo, info, DWORD(buffer.size())) != 0;
}

bool setBasicInfo(HANDLE file, FILE_BASIC_INFO info) {
    return ::SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != 0;
}

bool copyBytes(HANDLE from, HANDLE to) {
    constexpr DWORD kBlock = 1 << 20;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(from, block.get(), kBlock, &read, nullptr)) {
            return false;
        }
        if (read == 0) {
            return true;
        }
        for (DWORD done = 0; done < read;) {
            DWORD written = 0;
            if (!::WriteFile(to, block.get() + done, read - done, &written, nullptr)) {
                return false;
            }
            done += written;
        }
    }
}

// Copies from into a new hidden file at partial, marked for deletion from the
// start, then names it target. The bytes are copied by hand: CopyFile makes
// the file itself and gives no handle to mark before the first byte. Carries
// the last write and the attributes over as CopyFile does. Throws
// PlatformError; a failure leaves nothing (closing the marked file deletes
// it).
void copyByHandle(const QString& from, const QString& partial, const QString& target,
                  const QStringList& paths) {
    if (const int error = fault::at(fault::Point::OpenSource)) {
        throw PlatformError::ofSystem(kCopy, paths, error);
    }
    if (entryExists(target)) {
        throw PlatformError::ofSystem(kCopy, paths, EEXIST);
    }
    const Handle source(::CreateFileW(longPath(from).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    FILE_BASIC_INFO facts{};
    if (!source.isOpen() ||
        !::GetFileInformationByHandleEx(source.get(), FileBasicInfo, &facts, sizeof facts)) {
        throw PlatformError(kCopy, paths, lastReason());
    }
    Handle copy(::CreateFileW(longPath(partial).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (!copy.isOpen() || !markForDeletion(copy.get(), true)) {
        const QString reason = lastReason();
        if (copy.isOpen()) {
            copy.close();
            ::DeleteFileW(longPath(partial).c_str());
        }
        throw PlatformError(kCopy, paths, reason);
    }
    // The copy's last write and attributes are the source's; read-only comes
    // last, as a read-only file cannot be marked for deletion again.
    constexpr DWORD kCarried = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    const DWORD attributes = facts.FileAttributes & kCarried;
    FILE_BASIC_INFO made{};
    made.LastWriteTime = facts.LastWriteTime;
    made.FileAttributes = (attributes & ~DWORD(FILE_ATTRIBUTE_READONLY)) | FILE_ATTRIBUTE_ARCHIVE;
    if (!copyBytes(source.get(), copy.get()) || !setBasicInfo(copy.get(), made)) {
        throw PlatformError(kCopy, paths, lastReason());
    }
    int error = fault::at(fault::Point::WriteCopy);
    if (error == 0) {
        error = fault::at(fault::Point::PlaceCopy);
    }
    if (error != 0) {
        throw PlatformError(kCopy, paths, systemReason(error));
    }
    if (!markForDeletion(copy.get(), false) || !renameOpen(copy.get(), longPath(target))) {
        const QString reason = lastReason();
        markForDeletion(copy.get(), true);
        throw PlatformError(kCopy, paths, reason);
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        FILE_BASIC_INFO readOnly{};
        readOnly.FileAttributes = attributes | FILE_ATTRIBUTE_ARCHIVE;
        if (!setBasicInfo(copy.get(), readOnly)) {
            const QString reason = lastReason();
            markForDeletion(copy.get(), true);
            throw PlatformError(kCopy, paths, reason);
        }
    }
}

}  // namespace

// The system writes the copies out itself and does not tell how far it is:
// every copy made counts as written.
class OutputFolder::WriteOut : public WriteCount {};

qint64 unwrittenBytes() {
    return -1;
}

OutputFolder::OutputFolder(const QString& folder)
    : path_(folder), writeOut_(std::make_unique<WriteOut>()) {
    if (!probePath(folder)) {
        throw PlatformError(kOpen, {folder},
                            QStringLiteral(QT_TRANSLATE_NOOP("platform", "No such folder")));
    }
}

OutputFolder::~OutputFolder() = default;

FileStamp OutputFolder::copyIn(const QByteArray& source, const QString& name,
                               const FileStamp& planned, std::optional<ContentHash>*, CloneDigest) {
    const QString from = pathText(source);
    const QString target = joined(path_, name);
    const QStringList paths{from, target};
    if (interruption() != 0) {
        throw Stopped(kCopy, paths);
    }
    if (!QFileInfo(from).isFile()) {
        throw PlatformError(kCopy, paths, kNotRegular);
    }
    if (planned.known()) {
        const std::optional<FileStamp> now = stampOf(source);
        if (!now || !now->sameFile(planned)) {
            throw PlatformError(kCopy, paths, kChanged);
        }
    }
    const QString partial = joined(path_, hiddenName("copy"));
    copyByHandle(from, partial, target, paths);
    writeOut_->add();
    return lookAtFile(pathBytes(target), Links::NotFollowed, false).id;
}

void OutputFolder::remove(const QString& name, const FileStamp& made) {
    const QString target = joined(path_, name);
    if (const int error = fault::at(fault::Point::RemoveCopy)) {
        throw PlatformError::ofSystem(kRemove, {target}, error);
    }
    if (made.known()) {
        const FileLook look = lookAtFile(pathBytes(target), Links::NotFollowed, false);
        if (look.kind == FileLook::Missing) {
            return;  // already gone
        }
        if (look.kind != FileLook::Regular || !look.id.asMade(made)) {
            throw PlatformError(kRemove, {target},
                                QStringLiteral(QT_TRANSLATE_NOOP(
                                    "platform", "Another file stands under this name now")));
        }
    }
    // The copy of a read-only shot keeps the read-only attribute, which
    // DeleteFile refuses; the copy is the gathering's own to remove.
    const std::wstring wide = QDir::toNativeSeparators(target).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::SetFileAttributesW(wide.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    }
    QFile file(target);
    if (file.exists() && !file.remove()) {
        throw PlatformError(kRemove, {target}, file.errorString());
    }
}

int OutputFolder::copiesInFlight() const {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
}

WriteProgress OutputFolder::waitForProgress(const WriteProgress& seen,
                                            std::chrono::milliseconds atMost) const {
    return writeOut_->waitForChange(seen, atMost);
}

void OutputFolder::flush() {
    if (const int error = fault::at(fault::Point::Flush)) {
        throw PlatformError::ofSystem(kFlush, {path_}, error);
    }
    // The system writes the files out itself; a missing folder is still a failure.
    if (!probePath(path_)) {
        throw PlatformError::ofSystem(kFlush, {path_}, ENOENT);
    }
}

}  // namespace platform
