#include "core/HeadlessBrowser.h"

#include <QDir>
#include <QFileInfo>

#include "core/FilePatterns.h"
#include "platform/Folders.h"
#include "platform/PlatformError.h"

namespace core {

HeadlessBrowser::HeadlessBrowser() {
    files_.setPattern(kBothTypesPattern);
}

bool HeadlessBrowser::moveTo(const QString& path) {
    fresh_.forget();
    platform::requireOpenableFolder(path,
                                    QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder")));
    // As the window's browser reports a folder: the system's separators.
    const QString shown =
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (shown == path_) {
        return false;
    }
    path_ = shown;
    try {
        files_.setPath(path_);
        fresh_.listedByMove(files_.path());
    } catch (const platform::PlatformError&) {
        // Listed but not readable: the file list stays empty.
    }
    return true;
}

void HeadlessBrowser::setListPath(const QString& path) {
    if (!fresh_.reuse(path)) {
        files_.setPath(path);
    }
}

void HeadlessBrowser::refresh() {
    fresh_.forget();
    files_.refresh();
}

}  // namespace core
