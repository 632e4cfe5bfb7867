#pragma once

// The operations named by the output folder's failures, the same on every
// system; for platform/ alone. Translated when an error is shown.
#include <QString>

namespace platform::outputfolder {

inline const QString kCopy = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Copy file"));
inline const QString kRemove = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Remove copy"));
inline const QString kFlush = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Flush to disk"));
inline const QString kOpen = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open output folder"));
inline const QString kRead = QStringLiteral(QT_TRANSLATE_NOOP("platform", "Read output folder"));
inline const QString kNotRegular = QStringLiteral(QT_TRANSLATE_NOOP(
    "platform",
    "It is not a regular file (a pipe, a device or a socket stands under its name), so it is "
    "not read"));
inline const QString kChanged = QStringLiteral(QT_TRANSLATE_NOOP(
    "platform",
    "Another file stands under its name than when the run was planned, so it is not copied"));

}  // namespace platform::outputfolder
