/*
 * Maps the outcome of platform::openRegularFile to nothing on success or a reason in words, so
 * callers must test the result before using file.
 */
#include "core/HandOffOpen.h"

#include "core/Texts.h"
#include "platform/FileOps.h"

namespace core {

std::optional<QString> openOwnFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    const platform::RegularFileOpen opened = platform::openRegularFile(file, path, mode);
    switch (opened.kind) {
        case platform::RegularFileOpen::Opened:
            return std::nullopt;
        case platform::RegularFileOpen::Link:
            // A mode with the WriteOnly bit, ReadWrite included, gets the writing text.
            return mode & QIODevice::WriteOnly
                       ? Texts::tr("it is a link, and the map list is never written through a link")
                       : Texts::tr("it is a link, and the map list is never read through a link");
        case platform::RegularFileOpen::Folder:
            return Texts::tr("it is a folder");
        case platform::RegularFileOpen::NotRegular:
            return Texts::tr("it is not a regular file");
        // Leaves the switch so that the platform's own reason is returned; the refusals above use
        // fixed texts instead.
        case platform::RegularFileOpen::Failed:
            break;
    }
    return opened.reason;
}

}  // namespace core
