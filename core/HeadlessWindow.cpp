#include "core/HeadlessWindow.h"

#include <QDir>
#include <QFileInfo>

#include "platform/PlatformError.h"

namespace core {

HeadlessWindow::HeadlessWindow() { files.setPattern(QStringLiteral("*.bmp;*.jpg")); }

void HeadlessWindow::setBrowserPath(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || !info.isReadable()) {
        throw platform::PlatformError(
            QStringLiteral("Open folder"), {path},
            info.exists() && info.isDir() ? QStringLiteral("Permission denied")
                                          : QStringLiteral("No such folder"));
    }
    const QString shown = QDir::cleanPath(info.absoluteFilePath());
    if (shown == browserPath_) {
        return;
    }
    browserPath_ = shown;
    // The browser's change chain: the file list and the path box follow.
    files.setPath(browserPath_);
    pathBox = browserPath_;
    if (onFolderChanged) {
        onFolderChanged(browserPath_);
    }
}

void HeadlessWindow::setProgressValue(float v) {
    value = v;
    if (onProgress) {
        onProgress(v);
    }
}

void HeadlessWindow::setCaption(const QString& text) {
    caption = text;
    captions.append(text);
    if (onCaption) {
        onCaption(text);
    }
}

}  // namespace core
