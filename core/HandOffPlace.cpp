/*
 * Both calls name the runtime folder; handOffPlace() drops the check's result, so only its throw
 * matters.
 */
#include "core/HandOffPlace.h"

#include "platform/OwnFolders.h"

namespace core {

QString handOffPlace() {
    const QString folder = platform::runtimeFolder();
    platform::existingOwnFolder(folder);
    return folder;
}

QString makeHandOffPlace() {
    return platform::makeOwnFolder(platform::runtimeFolder());
}

}  // namespace core
