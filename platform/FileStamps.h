#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "platform/ContentHash.h"
#include "platform/outputfolder/OutputFolder.h"

// Which file stands at a path and how it stands, and its digest read only
// while it stands so: what tells the shots a collection holds already apart
// from new ones without reading a file twice.
namespace platform {

// Which folder or file stands at path, links followed: its device and inode
// (on Windows the volume's serial number and the file index). Two paths of
// one folder (another spelling, a link, a bind mount) give the same. nullopt
// when the system cannot tell (nothing there, no right to look).
std::optional<SourceId> entryIdOf(const QString& path);

// How a file stands: which file it is (device, inode), its size, its last
// write, and the last change of its entry (which no program can set back, so
// that a file written since, or a new file that took the inode of one
// removed, never has the stamp of the old one even where sizes and write
// times were kept or set back).
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file to look at: its path as the filesystem holds it, and whether a
// symbolic link there counts as the file it leads to (or as no file at all).
struct FileToRead {
    QByteArray path;
    bool followLinks = false;
};

// How each file stands, in the files' order; nullopt for one that is no regular file (a folder, a
// pipe, a device; a link unless followed) or that cannot be asked.
std::vector<std::optional<FileStamp>> regularFileStamps(const QList<FileToRead>& files);

// The digest of each file, read only while it is the file its stamp tells
// and unchanged (the same stamp before the read and after it), in the files'
// order: nullopt for a file that is not so, cannot
// be read, or was not read because the program was asked to end
// (interruption()). A pipe or a device put in a file's place is not waited
// on. Many files are read side by side.
std::vector<std::optional<ContentHash>> hashUnchanged(const QList<FileToRead>& files,
                                                      const std::vector<FileStamp>& stamps);

}  // namespace platform
