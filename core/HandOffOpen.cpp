#include "core/HandOffOpen.h"

#include "platform/FileOps.h"

namespace core {

std::optional<QString> openOwnFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    const platform::RegularFileOpen opened = platform::openRegularFile(file, path, mode);
    switch (opened.kind) {
        case platform::RegularFileOpen::Opened:
            return std::nullopt;
        case platform::RegularFileOpen::Link:
            return mode & QIODevice::WriteOnly
                       ? QStringLiteral(
                             "it is a link, and the map list is never written through a link")
                       : QStringLiteral(
                             "it is a link, and the map list is never read through a link");
        case platform::RegularFileOpen::Folder:
            return QStringLiteral("it is a folder");
        case platform::RegularFileOpen::NotRegular:
            return QStringLiteral("it is not a regular file");
        case platform::RegularFileOpen::Failed:
            break;
    }
    return opened.reason;
}

}  // namespace core
