/*
 * Turns the outcome of one platform open call into either a plain return, with the file open, or a
 * single exception whose wording depends on whether the caller was writing.
 */
#include "core/HandOffOpen.h"

#include "core/Texts.h"
#include "platform/FileOps.h"
#include "platform/PlatformError.h"

namespace core {

void openOwnFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    // ReadWrite contains the WriteOnly bit, so it would count as writing too; the flag picks only
    // the wording, and mode itself is passed on unchanged.
    const bool write = mode & QIODevice::WriteOnly;
    const platform::RegularFileOpen opened = platform::openRegularFile(file, path, mode);
    QString why;
    switch (opened.kind) {
        case platform::RegularFileOpen::Opened:
            return;
        case platform::RegularFileOpen::Link:
            why = write
                      ? Texts::tr("it is a link, and the map list is never written through a link")
                      : Texts::tr("it is a link, and the map list is never read through a link");
            break;
        case platform::RegularFileOpen::Folder:
            why = Texts::tr("it is a folder");
            break;
        case platform::RegularFileOpen::NotRegular:
            why = Texts::tr("it is not a regular file");
            break;
        case platform::RegularFileOpen::Failed:
            why = opened.reason;
            break;
    }
    // Each case but Opened ends here. The operation name is only marked for translation and stays
    // in English, while the link, folder and not-regular reasons have already gone through
    // Texts::tr.
    throw platform::PlatformError(write
                                      ? QStringLiteral(QT_TRANSLATE_NOOP("platform", "Write file"))
                                      : QStringLiteral(QT_TRANSLATE_NOOP("platform", "Read file")),
                                  {path}, why, opened.error);
}

}  // namespace core
