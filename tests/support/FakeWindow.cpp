/*
 * Stores new window state before calling a test's optional hook, so the hook already reads the new
 * values.
 */
#include "tests/support/FakeWindow.h"

namespace testsupport {

void FakeWindow::setBrowserPath(const QString& path) {
    // A refused move leaves the path box alone and calls no hook.
    if (!browser_.moveTo(path)) {
        return;
    }
    pathBox = browser_.path();
    if (onFolderChanged) {
        onFolderChanged(browser_.path());
    }
}

void FakeWindow::setProgressValue(float v) {
    value = v;
    if (onProgress) {
        onProgress(v);
    }
}

void FakeWindow::setCaption(const QString& text) {
    caption = text;
    if (captions.size() < captionLimit) {
        captions.append(text);
    }
}

}  // namespace testsupport
