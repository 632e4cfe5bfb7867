#pragma once

// What the output folder's code asks of a folder's entries, on every system;
// for platform/ alone (FolderFacts and OutputFolder), not for its callers.
#include <QDir>
#include <QString>
#include <QStringList>

#include "platform/FileOps.h"

namespace platform {

// folder/name in Qt's form, whichever form folder came in: the paths a
// failure names are then of one form, never a folder written with / and a
// backslash before the name, as Windows' own separator would give.
inline QString joined(const QString& folder, const QString& name) {
    const QString base = QDir::fromNativeSeparators(folder);
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

// Whether anything, a dangling link included, stands at path.
bool entryExists(const QString& path);

// Every entry of folder, hidden ones and folders included. Throws
// PlatformError ("Read output folder") when the folder cannot be read.
QStringList allNames(const QString& folder);

// The longest file name, in bytes, that the filesystem of folder takes.
int maxNameBytesOf(const QString& folder);

}  // namespace platform
