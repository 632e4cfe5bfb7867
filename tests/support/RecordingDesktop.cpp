/*
 * Appends each folder asked for to openedFolders, unless failOpen is set: then openFolder throws
 * before recording anything.
 */
#include "tests/support/RecordingDesktop.h"

#include "platform/PlatformError.h"

namespace testsupport {

void RecordingDesktop::openFolder(const QString& folder) {
    if (failOpen) {
        throw platform::PlatformError(QStringLiteral("Open folder in file browser"), {folder},
                                      QStringLiteral("No file browser available"));
    }
    openedFolders.append(folder);
}

}  // namespace testsupport
