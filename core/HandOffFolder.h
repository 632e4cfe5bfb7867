#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace core {

// The hand-off folder of one main window, so that two windows never share a
// map list: window-<process id>-<random>/ in the hand-off folder
// (core/HandOffPlace.h), open to this user only, holding the window's
// temp.dat. Beside it the lock file window-<...>.lock is held for as long as
// the folder lives; a window that died leaves its lock free, and the next
// window to start removes what it left.
class HandOffFolder {
public:
    // Removes what windows that died left behind, then makes this window's
    // folder. Throws nothing: a folder that cannot be made is tried again by
    // path(), which says why it cannot.
    HandOffFolder();
    // Removes the folder (remove()).
    ~HandOffFolder();
    HandOffFolder(const HandOffFolder&) = delete;
    HandOffFolder& operator=(const HandOffFolder&) = delete;

    // The window's temp.dat. Makes the folder first when it is not there
    // (again after remove()). Throws platform::PlatformError when the folder
    // cannot be made, or the hand-off folder is a link or not this user's alone.
    QString path();
    // The window's folder, made or not.
    const QString& folder() const { return folder_; }

    // Removes the folder with what it holds and frees the lock. Throws
    // nothing; calling it again, or before the folder was made, does nothing.
    // Not for a signal handler: it uses Qt's file functions.
    void remove() noexcept;

private:
    void make();

    QString folder_;                   // <hand-off folder>/window-<pid>-<random>
    std::unique_ptr<QLockFile> lock_;  // held while the folder is ours
};

// Removes from the hand-off folder the folders and lock files of windows that
// are no longer running (their lock free); those of running windows stay.
// Returns how many windows' leftovers were removed. Throws nothing.
int removeDeadWindowFolders();

}  // namespace core
