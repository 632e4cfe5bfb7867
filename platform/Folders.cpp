/*
 * Turns down a folder that cannot be opened by throwing, and puts together the path of the cache
 * folder.
 */
#include "platform/Folders.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/PlatformError.h"

namespace platform {

void requireOpenableFolder(const QString& folder, const QString& operation) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        throw PlatformError(operation, {folder},
                            QStringLiteral(QT_TRANSLATE_NOOP("platform", "No such folder")));
    }
    // Comes after the test for existence, since a missing folder is not readable either and would
    // be reported as a matter of permission.
    if (!info.isReadable()) {
        throw PlatformError(operation, {folder},
                            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Permission denied")));
    }
}

QString cacheFolder() {
#ifdef Q_OS_WIN
    // The per-user local data folder, which is the cache's place there.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Sorvind");
#else
    // This location is shared by the user's programs, hence the subfolder of its own.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/sorvind");
#endif
}

}  // namespace platform
