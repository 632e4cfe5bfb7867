#pragma once

#include <QString>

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

// Why the file at path (as the filesystem holds it) cannot be opened for
// reading by this program; "" when it can. Asks the access rights only.
QString whyUnreadable(const QByteArray& path);

// Whether a folder exists at path.
bool probePath(const QString& path);

// The separator the user's paths use ("/" here, "\\" on Windows).
QChar separator();

// Whether path ends in a separator (either kind on Windows).
bool endsWithSeparator(const QString& path);

}  // namespace platform
