/*
 * Looks up a folder's entries through Qt and takes 255 as the name limit for every folder.
 */
#include <QDir>
#include <QFileInfo>

#include "platform/PlatformError.h"
#include "platform/outputfolder/FolderEntries_p.h"
#include "platform/outputfolder/OutputFolderTexts_p.h"

namespace platform {

bool entryExists(const QString& path) {
    const QFileInfo info(path);
    // exists() follows a link, so one whose target is gone is found by isSymLink() alone.
    return info.exists() || info.isSymLink();
}

QStringList allNames(const QString& folder) {
    const QDir dir(folder);
    // An unreadable folder would otherwise come back from entryList as an empty one.
    if (!dir.isReadable()) {
        throw PlatformError(
            outputfolder::kRead, {folder},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "The folder cannot be read")));
    }
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Unsorted);
}

int maxNameBytesOf(const QString&) {
    return 255;
}

}  // namespace platform
