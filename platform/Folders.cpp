/*
 * Checks a folder path through Qt's file information, returning silently or throwing with the
 * caller's operation name.
 */
#include "platform/Folders.h"

#include <QFileInfo>

#include "platform/PlatformError.h"

namespace platform {

void requireOpenableFolder(const QString& folder, const QString& operation) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        throw PlatformError(operation, {folder},
                            QStringLiteral(QT_TRANSLATE_NOOP("platform", "No such folder")));
    }
    // Must come second: a missing folder is not readable either, and would be reported as denied.
    if (!info.isReadable()) {
        throw PlatformError(operation, {folder},
                            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Permission denied")));
    }
}

}  // namespace platform
