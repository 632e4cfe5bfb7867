#pragma once

#include <QString>

// File operations. Each throws platform::PlatformError when it fails.
namespace platform {

// Copies source to target. Never replaces an existing file: fails when target
// exists, including when target is source itself. Does not flush to disk.
void copyFile(const QString& source, const QString& target);

// Renames a file. Never replaces an existing file; a new path equal to the old
// one succeeds without change.
void renameFile(const QString& oldPath, const QString& newPath);

// Makes this one folder (its parent must exist).
void makeDirectory(const QString& path);

// Deletes a file; a missing file is a failure. A bare name is taken in the
// current directory.
void deleteFile(const QString& path);

// Whether a folder exists at path.
bool probePath(const QString& path);

// Flushes the file system holding folder to disk (once, after many copies).
void flushFolder(const QString& folder);

// The separator the user's paths use ("/" here, "\\" on Windows).
QChar separator();

// Whether path ends in a separator (either kind on Windows).
bool endsWithSeparator(const QString& path);

}  // namespace platform
