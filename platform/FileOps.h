#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <vector>

// File operations. Each throws platform::PlatformError when it fails.
namespace platform {

// Renames a file. Never replaces an existing file; a new path equal to the old
// one succeeds without change.
void renameFile(const QString& oldPath, const QString& newPath);

// Makes this one folder (its parent must exist).
void makeDirectory(const QString& path);

// Deletes a file; a missing file is a failure. A bare name is taken in the
// current directory.
void deleteFile(const QString& path);

// Removes the folder at path if it is empty; a folder that holds anything, or
// is gone, stays as it is. Returns whether it was removed.
bool removeEmptyFolder(const QString& path);

// The bytes a path is kept and handed on in (a plan's folders and names, a
// journal's digest) and the path back from them. On POSIX they are the
// filesystem's own bytes (QFile::encodeName); on Windows UTF-8, as
// encodeName there is the ANSI code page, which loses every character
// outside it. Windows code gives them to the system only as text again.
inline QByteArray pathBytes(const QString& path) {
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

inline QString pathText(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

// Whether the file at path (as the filesystem holds it) can be opened for
// reading by this program: 0 when it can, else the system's error number
// (ENOENT, EACCES, ...; systemReason() words it). Asks the access rights only.
int readError(const QByteArray& path);

// A file named in one of a list of folders.
struct FolderFile {
    int folder = 0;   // the index of its folder
    QByteArray name;  // as the filesystem holds it
};

// readError(folders[file.folder] + file.name) of each file, in the files'
// order; each folder, as the filesystem holds it, ends in a separator. Each
// folder is opened once and every file looked up in it by its name, instead of
// its whole path walked again; thousands of files are asked on a few threads
// at once, as the lookups do not wait for each other.
std::vector<int> readErrors(const QList<QByteArray>& folders, const QList<FolderFile>& files);

// Whether a folder exists at path.
bool probePath(const QString& path);

// The separator the user's paths use ("/" here, "\\" on Windows).
QChar separator();

// Whether path ends in a separator (either kind on Windows).
bool endsWithSeparator(const QString& path);

// The one way a folder and a name in it are joined: the folder in the
// system's own form ("\\" on Windows, whichever form it came in), one
// separator, the name. Every path made so is then of one form, in what the
// program shows as well as in what it asks of the system.
QString joined(const QString& folder, const QString& name);

// folder as joined() begins a path in it: in the system's form, ending in one
// separator.
QString endingInSeparator(const QString& folder);

// The path of what stands at path as the filesystem names it, in Qt's form
// (/ between names): absolute, links followed, "." and ".." gone, and on
// Windows each name as it was made, in its letter case and never an 8.3
// short name, as the filesystem there takes "C:\Shots" and "c:\SHOTS~1"
// for one folder. Empty when nothing stands at path.
QString canonicalPath(const QString& path);

// Whether name names one entry directly in a folder: not a path, not "." or
// "..".
bool isFileName(const QString& name);

// Whether file, open, belongs to the user this program runs as.
bool ownedByThisUser(const QFile& file);

// A name for a file made in a folder for a moment (a partial copy, a probe, a
// copy moved aside to be removed): ".sorvind-KIND-RANDOM.part", hidden,
// unique, and never of a screenshot's shape, so no listing takes it for one.
QString hiddenName(const char* kind);

// How opening a file as only a regular file went (openRegularFile).
struct RegularFileOpen {
    enum Kind {
        Opened,
        Link,        // a symbolic link stands at the path
        Folder,      // a folder does
        NotRegular,  // a pipe, a device or a socket does
        Failed,      // the system refused; reason says why, error is its number
    };
    Kind kind = Opened;
    QString reason;
    int error = 0;
};

// Opens path as file, read-only or write-only (then made, open to this user
// alone, when missing, and emptied), without following a link in its place and
// only when it is a regular file: a pipe or a device is not even waited on.
// The type is checked on what was opened, so that nothing can be swapped in
// between the check and the use.
RegularFileOpen openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode);

// Opens path for reading as QFile::open does, but a pipe is not waited on
// without end: until a program writes to it (or closes it), at most atMost,
// and not once the program is asked to end. "" when opened, else why not.
QString openForReading(QFile& file, const QString& path, int atMostMs);

}  // namespace platform
