#pragma once

#include <QString>

#include "core/FreshListing.h"
#include "platform/FileList.h"

namespace core {

// A folder browser and its file list without widgets, for the windows of the
// command line and of the tests: the browser opens real folders, and a move
// reads the new folder into the file list, as the main window's change chain
// does.
class HeadlessBrowser {
public:
    HeadlessBrowser();

    // Moves the browser to path, written as the browser writes it; returns
    // whether the folder shown changed (the caller then runs the rest of its
    // change chain). A folder the browser opens but the file list cannot read
    // leaves the file list empty. Throws platform::PlatformError when the
    // folder cannot be opened; the browser then stays where it was.
    bool moveTo(const QString& path);
    const QString& path() const { return path_; }

    // Points the file list at path and reads it, but for a folder a move has
    // just read. Throws platform::PlatformError when it cannot be read.
    void setListPath(const QString& path);
    void refresh();

    platform::FileList& files() { return files_; }
    const platform::FileList& files() const { return files_; }

private:
    QString path_;
    platform::FileList files_;
    FreshListing fresh_;
};

}  // namespace core
