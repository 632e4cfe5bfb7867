#pragma once

// The operations named by the output folder's failures, the same on every
// system; for platform/ alone.
#include <QString>

namespace platform::outputfolder {

inline const QString kCopy = QStringLiteral("Copy file");
inline const QString kRemove = QStringLiteral("Remove copy");
inline const QString kFlush = QStringLiteral("Flush to disk");
inline const QString kOpen = QStringLiteral("Open output folder");
inline const QString kRead = QStringLiteral("Read output folder");
inline const QString kInterrupted = QStringLiteral("Interrupted");
inline const QString kNotRegular = QStringLiteral(
    "It is not a regular file (a pipe, a device or a socket stands under its name), so it is "
    "not read");
inline const QString kChanged = QStringLiteral(
    "Another file stands under its name than when the run was planned, so it is not copied");

}  // namespace platform::outputfolder
