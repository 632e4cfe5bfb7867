#pragma once

// What the output folder's code asks of a folder's entries, on every system;
// for platform/ alone (FolderFacts and OutputFolder), not for its callers.
#include <QDir>
#include <QString>
#include <QStringList>

#include "platform/FileOps.h"

namespace platform {

// Whether anything, a dangling link included, stands at path.
bool entryExists(const QString& path);

// Every entry of folder, hidden ones and folders included. Throws
// PlatformError ("Read output folder") when the folder cannot be read.
QStringList allNames(const QString& folder);

// The longest file name, in bytes, that the filesystem of folder takes.
int maxNameBytesOf(const QString& folder);

}  // namespace platform
