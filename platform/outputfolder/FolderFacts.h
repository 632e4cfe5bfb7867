#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What a gathering must know of its output folder before the first copy, read once.
struct FolderFacts {
    QStringList names;       // every entry, hidden ones and folders included
    bool foldsCase = false;  // "A" and "a" name the same file there
    int maxNameBytes = 255;  // the longest file name the filesystem takes
};

// Reads the facts of folder. A folder that does not exist yet is taken as
// empty, with the facts of the nearest folder above it. Only with mayWrite may
// a hidden probe file be made there (and removed at once) to learn whether the
// filesystem folds case, when no entry tells. Throws PlatformError when the
// folder cannot be read.
FolderFacts readFolderFacts(const QString& folder, bool mayWrite);

}  // namespace platform
