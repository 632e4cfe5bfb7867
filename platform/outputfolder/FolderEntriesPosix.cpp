/*
 * Looks up a folder's entries and its name limit with direct system calls, keeping no state
 * between calls.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/FileOps.h"
#include "platform/PlatformError.h"
#include "platform/outputfolder/FolderEntries_p.h"
#include "platform/outputfolder/OutputFolderTexts_p.h"

namespace platform {

bool entryExists(const QString& path) {
    struct stat info;
    return ::lstat(pathBytes(path).constData(), &info) == 0;
}

QStringList allNames(const QString& folder) {
    DIR* dir = ::opendir(pathBytes(folder).constData());
    if (dir == nullptr) {
        throw PlatformError::ofSystem(outputfolder::kRead, {folder}, errno);
    }
    QStringList names;
    // readdir returns null both at the end and on failure, so errno must be zero before each call
    // to tell them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* n = entry->d_name;
        if (!(n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))) {
            names.append(pathText(n));
        }
        errno = 0;
    }
    // Saved before closedir, which may overwrite errno.
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        throw PlatformError::ofSystem(outputfolder::kRead, {folder}, error);
    }
    return names;
}

int maxNameBytesOf(const QString& folder) {
    const long max = ::pathconf(pathBytes(folder).constData(), _PC_NAME_MAX);
    // pathconf gives -1 on failure or for no fixed limit; that falls back to 255, as does 1048576
    // or more.
    return max > 0 && max < (1 << 20) ? static_cast<int>(max) : 255;
}

}  // namespace platform
