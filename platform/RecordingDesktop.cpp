/*
 * Notes in openedFolders each folder it is asked to open, or throws and notes nothing while
 * failOpen is set.
 */
#include "platform/RecordingDesktop.h"

#include "platform/PlatformError.h"

namespace platform {

void RecordingDesktop::openFolder(const QString& folder) {
    if (failOpen) {
        throw PlatformError(QStringLiteral("Open folder in file browser"), {folder},
                            QStringLiteral("No file browser available"));
    }
    openedFolders.append(folder);
}

}  // namespace platform
