#include "platform/FileLook.h"

#include "platform/FaultSeam.h"
#include "platform/FileLookSystem_p.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/Texts.h"
#include "platform/Workers.h"

namespace platform {

namespace {

// Stats are quick, but a thousand take a few milliseconds, which a thread of
// their own shortens (10,000 sources: 4.5 ms on eight threads, 10-13 ms on
// three). A file read takes long enough that a few make one worth it.
constexpr qsizetype kStatsPerThread = 1024;
constexpr qsizetype kReadsPerThread = 8;
// A copy looked at is read whole: a few make a thread worth its cost.
constexpr qsizetype kNamesPerThread = 16;

FileLook failed(const QString& reason) {
    FileLook look;
    look.kind = FileLook::Failed;
    look.reason = reason;
    return look;
}

}  // namespace

std::vector<std::optional<FileStamp>> regularFileStamps(const QList<FileToRead>& files) {
    std::vector<std::optional<FileStamp>> stamps(size_t(files.size()));
    sideBySide(files.size(), kStatsPerThread, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            stamps[size_t(i)] = system::regularStamp(files.at(i));
        }
    });
    return stamps;
}

std::vector<std::optional<ContentHash>> hashUnchanged(const QList<FileToRead>& files,
                                                      const std::vector<FileStamp>& stamps) {
    std::vector<std::optional<ContentHash>> hashes(size_t(files.size()));
    sideBySide(files.size(), kReadsPerThread, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end && interruption() == 0; ++i) {
            if (fault::at(fault::Point::ReadToCompare) != 0) {
                continue;
            }
            const FileToRead& file = files.at(i);
            const FileLook look =
                lookAtFile(file.path, file.followLinks ? Links::Follow : Links::NotFollowed, true,
                           &stamps.at(size_t(i)));
            if (look.kind == FileLook::Regular) {
                hashes[size_t(i)] = look.hash;
            }
        }
    });
    return hashes;
}

namespace {

// lookAt, its bytes read as read says; done, when given, counts the names
// looked at.
std::vector<FileLook> lookAtAll(const QString& folder, const QStringList& names, system::Read read,
                                std::atomic<qsizetype>* done) {
    const system::LookFolder opened(folder);
    // Each slice writes only its own looks.
    std::vector<FileLook> looks(size_t(names.size()));
    // Only stats, where nothing is read: as quick as regularFileStamps'.
    const qsizetype perThread = read == system::Read::Nothing ? kStatsPerThread : kNamesPerThread;
    sideBySide(names.size(), perThread, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            const QString& name = names.at(i);
            if (interruption() != 0) {
                looks[size_t(i)] = failed(Texts::tr("Interrupted"));
            } else if (!isFileName(name)) {
                looks[size_t(i)] = failed(Texts::tr("Not a file name"));
            } else {
                looks[size_t(i)] = opened.look(name, read);
            }
            if (done) {
                ++*done;
            }
        }
    });
    return looks;
}

}  // namespace

std::vector<FileLook> lookAt(const QString& folder, const QStringList& names, bool readBytes) {
    return lookAtAll(folder, names, readBytes ? system::Read::Bytes : system::Read::Nothing,
                     nullptr);
}

std::vector<FileLook> readBack(const QString& folder, const QStringList& names,
                               std::atomic<qsizetype>& done) {
    return lookAtAll(folder, names, system::Read::FromDevice, &done);
}

}  // namespace platform
