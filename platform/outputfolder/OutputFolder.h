#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

// What callers of the output folder use with it: the folder's facts before a
// run, and the system's unwritten bytes during one.
#include "platform/ContentHash.h"
#include "platform/FileStamps.h"
#include "platform/outputfolder/FolderFacts.h"
#include "platform/outputfolder/WriteBack.h"

namespace platform {

// How far a gathering's copies have reached the disk (not only the system's cache).
struct WriteProgress {
    qint64 copied = 0;  // copies made so far
    // Of those, how many the disk has taken: a fraction of a copy under way.
    // Where the system does not tell, every copy made counts as taken.
    double written = 0;
};

// The folder a gathering copies into, open for the whole run. A copy appears under
// its name only complete, never replaces an entry, and can be rolled back.
class OutputFolder {
public:
    // Opens folder, which must exist. Throws PlatformError.
    explicit OutputFolder(const QString& folder);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Copies the file at source (its path as the filesystem holds it) in
    // under name: into an unnamed file that is linked in once complete, or,
    // where the filesystem has no unnamed files, into a hidden partial file
    // renamed without replacing, or, where it cannot refuse to replace by a
    // rename either, into name made exclusively. A copy whose bytes are not
    // as many as the file had is a failure. Its write-out to disk starts at once and is
    // not waited for; but before it starts, the copy waits while the earlier
    // ones not yet on the disk would take it about half a second to write, so
    // that the system's cache never holds more than a short flush and the
    // run's progress follows the disk (writeProgress). Only a regular file is read, and only the
    // one planned (when planned tells): a pipe, a device or a socket put in its place could make
    // the gathering wait forever or copy without end; planned, when known,
    // is the file the plan found (FileStamp::sameFile). Returns the stamp of
    // the copy made, so that rolling it back or undoing it removes that file
    // and no other that has since come to stand under its name (an inode
    // number comes back for the next new file at once: the size and the last
    // write tell them apart). With digest, the digest of the source's bytes
    // is taken right after the copy, from the file just copied while the
    // system still has its pages at hand, and only while it is unchanged
    // (same size, last write and last change) since before the copy; left
    // empty where it changed, could not be read, or the system has no quick
    // way to it. A copy that shares the source's blocks (a clone) costs only
    // its metadata, while its digest would read every byte: with
    // CloneDigest::Left its digest is not taken (the stamp of a clone can
    // tell it unchanged instead). Throws PlatformError (Stopped when asked to
    // end); nothing is then left under any name.
    enum class CloneDigest { Taken, Left };
    FileStamp copyIn(const QByteArray& source, const QString& name, const FileStamp& planned = {},
                     std::optional<ContentHash>* digest = nullptr,
                     CloneDigest cloneDigest = CloneDigest::Taken);

    // Removes name if it is still the copy made (FileStamp::asMade). Throws
    // PlatformError when it cannot be removed or is another file now.
    void remove(const QString& name, const FileStamp& made);

    // How far the copies made so far have reached the disk, once it differs
    // from seen or atMost has passed. May be asked from any thread.
    WriteProgress waitForProgress(const WriteProgress& seen,
                                  std::chrono::milliseconds atMost) const;

    // Writes every copy out to disk, all at once. Throws PlatformError (Stopped as soon
    // as the program is asked to end, while the system goes on writing).
    void flush();

    // How many copies to keep in flight at once: the system's cores (at most
    // 8), where the folder's filesystem takes several at once faster; 1 where
    // more would not help (a filesystem in user space). copyIn may be called
    // from that many threads at once.
    int copiesInFlight() const;

    // Whether a copy made here so far shared its source's blocks (a clone,
    // on filesystems that have them): such copies cost the filesystem's
    // metadata alone. May be asked from any thread.
    bool copiesShareBlocks() const { return sharedBlocks_.load(std::memory_order_relaxed); }

    const QString& path() const { return path_; }

private:
    class WriteOut;

    QString path_;  // ends without a separator (but at the root)
    int fd_ = -1;
    // Learned from the copies, which may be several in flight at once.
    std::atomic<bool> unnamedFiles_ = true;      // until the filesystem says it has none
    std::atomic<bool> linkByDescriptor_ = true;  // until the system refuses it (it needs privilege)
    std::atomic<bool> clones_ = true;            // until the filesystem says it has no reflinks
    std::atomic<bool> sharedBlocks_ = false;     // from the first clone made
    // Whether linking a clone in moves its change time off its write time: -1
    // until the first clone is linked in.
    std::atomic<int> linkMovesChange_ = -1;
    // Whether a partial file can be renamed without replacing: -1 until asked.
    std::atomic<int> placeByRename_ = -1;
    std::unique_ptr<WriteOut> writeOut_;
};

}  // namespace platform
