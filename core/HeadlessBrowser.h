#pragma once

#include <QHash>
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
    // just read. Throws platform::PlatformError when it cannot be read (but
    // after readOnceWhenAsked()).
    void setListPath(const QString& path);
    void refresh();

    platform::FileList& files() {
        readWhatIsDue();
        return files_;
    }
    const platform::FileList& files() const {
        readWhatIsDue();
        return files_;
    }

    // For a program that selects, checks and plans one gathering within
    // moments and shows no file list (the command line): from now on every
    // folder a move reads is kept, and the next move to it takes that reading
    // instead of reading it again, so that each folder is read once; and a
    // move, a pointing of the list or a refresh reads only once the file
    // list is asked for (the
    // output folder shown after the gathering is then never read). A read
    // that fails then leaves the file list empty, as after a move.
    void readOnceWhenAsked() { once_ = true; }

    // With readOnceWhenAsked(): reads the folders at paths side by side, for
    // the moves to come, each of which then takes its folder's reading as if
    // it had read it itself: in a folder of many thousand files the system's
    // listing is most of the work, and listings of several folders run in
    // parallel. A folder that cannot be read is left to its move.
    void readAhead(const QStringList& paths);

private:
    enum class Due { Nothing, Move, List, Refresh };
    void readWhatIsDue() const;

    QString path_;
    QString listPath_;  // where setListPath pointed the file list, while Due::List
    mutable platform::FileList files_;
    FreshListing fresh_;
    bool once_ = false;
    mutable Due due_ = Due::Nothing;
    mutable QHash<QString, platform::FileList> kept_;  // by path, as the file list has it
    QHash<QString, platform::FileList> ahead_;         // read ahead, by path as a move writes it
};

}  // namespace core
