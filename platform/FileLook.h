#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

#include "platform/ContentHash.h"
#include "platform/FileStamps.h"

// The one reader of which file stands at a path and of the digest of its
// bytes, and its three uses: the stamps of many files (the collection's
// sizes), their digests while each is the file stamped (the collection's
// match, the journal), and a gathering's copies looked at again under their
// names (the journal, undo). Each caller says how a link counts.
namespace platform {

// How a symbolic link (on Windows also a junction) in a file's place counts:
// as the file it leads to, or as something that is no regular file.
enum class Links { Follow, NotFollowed };

// What stands at a path now.
struct FileLook {
    enum Kind {
        Regular,  // a regular file: stamp and (when read) hash are its
        Missing,  // nothing stands there
        Other,    // a folder, a pipe, a device, a socket; a link not followed
        Changed,  // not the file expected, or it changed while it was read
        Failed,   // it could not be looked at: reason says why
    };
    Kind kind = Missing;
    FileStamp id;
    ContentHash hash;
    QString reason;
};

// Looks at what stands at path (as the filesystem holds it): never opening
// what is no regular file (a pipe or a device would make the read wait), and
// with readBytes taking the digest of the bytes of the file opened, so that
// its stamp and its bytes are of one file. With expected, the file must stand
// as expected, before the read and after it (else Changed). Throws nothing.
FileLook lookAtFile(const QByteArray& path, Links links, bool readBytes,
                    const FileStamp* expected = nullptr);

// A file to look at: its path as the filesystem holds it, and how a link there
// counts.
struct FileToRead {
    QByteArray path;
    bool followLinks = false;
};

// The stamp of each file, in the files' order, nothing read; nullopt for one
// that is no regular file (a folder, a pipe, a device; a link unless followed)
// or that cannot be asked. Many thousand are asked side by side.
std::vector<std::optional<FileStamp>> regularFileStamps(const QList<FileToRead>& files);

// The digest of each file, read only while it is the file its stamp tells and
// unchanged (the same stamp before the read and after it), in the files'
// order: nullopt for a file that is not so, cannot be read, or was not read
// because the program was asked to end (interruption()). Many files are read
// side by side.
std::vector<std::optional<ContentHash>> hashUnchanged(const QList<FileToRead>& files,
                                                      const std::vector<FileStamp>& stamps);

// Looks at each of names, a file name directly in folder (never a path), as
// it stands now, a link not followed. Several files are read at once. Once
// the program is asked to end, the names not yet looked at are Failed. Throws
// PlatformError when folder cannot be opened.
std::vector<FileLook> lookAt(const QString& folder, const QStringList& names,
                             bool readBytes = true);

// Reads each of names back as lookAt does, but from the device rather than
// from the system's cache: each file's cached pages are dropped before it is
// read (they are clean once the copies are flushed), so that its digest is of
// the bytes the device gives back. done counts the files read so far, for a
// progress that another thread shows.
std::vector<FileLook> readBack(const QString& folder, const QStringList& names,
                               std::atomic<qsizetype>& done);

}  // namespace platform
