#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

#include "platform/ContentHash.h"
#include "platform/outputfolder/OutputFolder.h"

// The copies a gathering made, looked at again: to record what each one is
// once made, and to tell later whether it is still that copy.
namespace platform {

// What stands under a name in a folder now.
struct FileLook {
    enum Kind {
        Regular,  // a regular file: id and hash are its
        Missing,  // nothing stands there
        Other,    // a link, a folder, a pipe, a device or a socket
        Failed,   // it could not be looked at: reason says why
    };
    Kind kind = Missing;
    FileId id;
    ContentHash hash;
    QString reason;
};

// Looks at each of names, a file name directly in folder (never a path), as
// it stands now: without following a link in its place, and reading only a
// regular file (a pipe or a device is never opened), whose digest (with
// readBytes) is taken from the file opened, so that its id and its bytes are
// of one file. Several files are read at once. Once the program is asked to
// end, the names not yet looked at are Failed. Throws PlatformError when
// folder cannot be opened.
std::vector<FileLook> lookAt(const QString& folder, const QStringList& names,
                             bool readBytes = true);

// Reads each of names back as lookAt does, but from the device rather than
// from the system's cache: each file's cached pages are dropped before it is
// read (they are clean once the copies are flushed), so that its digest is of
// the bytes the device gives back. done counts the files read so far, for a
// progress that another thread shows.
std::vector<FileLook> readBack(const QString& folder, const QStringList& names,
                               std::atomic<qsizetype>& done);

// Whether name names one entry directly in a folder: not a path, not "." or
// "..".
bool isFileName(const QString& name);

// Whether file, open, belongs to the user this program runs as.
bool ownedByThisUser(const QFile& file);

}  // namespace platform
