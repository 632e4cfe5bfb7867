#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

// Which file stands at a path and how it stands: the one identity of a file
// in the programs, for the sources a gathering plans, the copies it makes,
// the shots a collection holds, the journal and undo. Read by stampOf and by
// the reader of platform/FileLook.h.
namespace platform {

// Which file it is: its device and inode (on Windows the volume's serial
// number and the file index); how it stands: its size, its last write, and the
// last change of its entry (which no program can set back, so that a file
// written since, or a new file that took the inode of one removed, never has
// the stamp of the old one even where sizes and write times were kept or set
// back; where the system keeps no such time, the same as the last write).
// All 0 where the system does not tell.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    // The same file standing the same in every respect: what a cached
    // digest is kept under.
    bool operator==(const FileStamp&) const = default;

    // The same file (device and inode), however it stands now: what a plan's
    // source, a folder and a selected folder are told apart by.
    bool sameFile(const FileStamp& other) const {
        return device == other.device && inode == other.inode;
    }
    // The same file with the same size and last write: a copy as it was made,
    // as a journal keeps it. The last change is left out, as moving the copy
    // aside to remove it sets it.
    bool asMade(const FileStamp& other) const {
        return sameFile(other) && size == other.size && modifiedNs == other.modifiedNs;
    }
    // Whether the system told which file it is (no file has inode 0).
    bool known() const { return device != 0 || inode != 0; }
    // Whether the last change is one the filesystem keeps: not a copy of the
    // last write in whole seconds, which is what one that keeps no change
    // time gives (FAT through FUSE, some network shares), and which a file
    // rewritten with its last write set back would keep.
    bool keepsChangeTime() const {
        constexpr qint64 kSecond = 1000000000;
        return !(changedNs == modifiedNs && changedNs % kSecond == 0);
    }
};

// Whether no program can set a file's last change, only the system as the
// file changes (and the clock, when it is set back): so on Unix systems;
// Windows lets a program set it as it sets the last write.
#ifdef Q_OS_WIN
inline constexpr bool kChangeSetBySystemAlone = false;
#else
inline constexpr bool kChangeSetBySystemAlone = true;
#endif

// The stamp of what stands at path (its path as the filesystem holds it),
// links followed, a folder too: two paths of one folder (another spelling, a
// link, a bind mount) give the same file. nullopt when the system cannot tell
// (nothing there, no right to look).
std::optional<FileStamp> stampOf(const QByteArray& path);

}  // namespace platform
