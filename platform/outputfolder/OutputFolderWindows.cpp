#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <thread>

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

// The output folder through Qt's own file calls: the system writes the copies
// out itself, and a copy is made under a hidden partial name, then moved.
namespace platform {

using namespace outputfolder;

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
    if (const int error = fault::at(fault::Point::OpenSource)) {
        throw PlatformError::ofSystem(kCopy, paths, error);
    }
    if (entryExists(target)) {
        throw PlatformError::ofSystem(kCopy, paths, EEXIST);
    }
    const QString partial = joined(path_, hiddenName("copy"));
    QFile file(from);
    if (!file.copy(partial)) {
        throw PlatformError(kCopy, paths, file.errorString());
    }
    int error = fault::at(fault::Point::WriteCopy);
    if (error == 0) {
        error = fault::at(fault::Point::PlaceCopy);
    }
    // QFile::rename never replaces an existing file.
    QFile copy(partial);
    if (error != 0 || !copy.rename(target)) {
        const QString reason = error != 0 ? systemReason(error) : copy.errorString();
        QFile::remove(partial);
        throw PlatformError(kCopy, paths, reason);
    }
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
    // CopyFile gives the copy of a read-only shot the read-only attribute,
    // which DeleteFile refuses; the copy is the gathering's own to remove.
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
