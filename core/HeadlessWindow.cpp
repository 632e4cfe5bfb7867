#include "core/HeadlessWindow.h"

#include <QDir>
#include <QFileInfo>

#include "core/FilePatterns.h"
#include "platform/Folders.h"
#include "platform/PlatformError.h"

namespace core {

HeadlessWindow::HeadlessWindow() {
    files.setPattern(kBothTypesPattern);
}

void HeadlessWindow::setBrowserPath(const QString& path) {
    listedByMove_ = false;
    platform::requireOpenableFolder(path, QStringLiteral("Open folder"));
    const QString shown = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (shown == browserPath_) {
        return;
    }
    browserPath_ = shown;
    // The browser's change chain: the file list and the path box follow.
    // As in the window, a folder the browser opens but the file list cannot
    // read leaves the file list empty.
    try {
        files.setPath(browserPath_);
        listedByMove_ = true;
    } catch (const platform::PlatformError&) {
        listedByMove_ = false;
    }
    pathBox = browserPath_;
    if (onFolderChanged) {
        onFolderChanged(browserPath_);
    }
}

void HeadlessWindow::setFileListPath(const QString& path) {
    const bool fresh = listedByMove_ && path == files.path();
    listedByMove_ = false;
    if (!fresh) {
        files.setPath(path);
    }
}

void HeadlessWindow::refreshFileList() {
    listedByMove_ = false;
    files.refresh();
}

void HeadlessWindow::setProgressValue(float v) {
    value = v;
    if (onProgress) {
        onProgress(v);
    }
}

void HeadlessWindow::setCaption(const QString& text) {
    caption = text;
    if (captions.size() < captionLimit) {
        captions.append(text);
    }
}

}  // namespace core
