#pragma once

#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/MainWindowView.h"

namespace platform {
class Dialogs;
class Desktop;
}  // namespace platform

namespace core {

// The selection state of the main window: which folders a gathering takes its
// screenshots from, how many screenshots they hold, and where the copies go.
// The operations are the main window's Select, Remove, Reset and Set output
// path buttons; they show their effect through the view.
class Selection {
public:
    qint32 ShotCount = 0;
    QStringList DirList;  // in the order of selection
    QString OutputPath;   // as the user entered it (the gathering may append a separator)

    qint32 DirCount() const { return static_cast<qint32>(DirList.size()); }

    // Adds the folder of the path box, unless it is on the list already
    // (alreadySelected): that is refused in a box naming it.
    void select(MainWindowView& view, platform::Dialogs& dialogs);
    // The same for the folder at path, without a window's controls to show it
    // in: counts what the file list shows now, as Select does. Returns whether
    // it was added.
    bool add(const QString& path, FolderView& folders, platform::Dialogs& dialogs);
    void remove(MainWindowView& view, platform::Desktop& desktop);
    void reset(MainWindowView& view);
    void setOutputPath(MainWindowView& view, platform::Dialogs& dialogs);

    // The entry of DirList that is the folder at path, however either is
    // spelt (a separator at the end, "..", a symbolic link, a bind mount: the
    // same device and inode), or the same path where no folder can be told
    // there; nullopt when none is.
    std::optional<QString> alreadySelected(const QString& path) const;

private:
    // What tells a folder from another: its cleaned absolute path, and its
    // device and inode where the system tells them.
    static QStringList keysOf(const QString& path);
    void forget(const QString& entry);

    // Each entry of DirList under its keys, so that a folder selected again
    // is found without asking the system of every entry; made afresh when
    // DirList was changed around the operations.
    mutable QMultiHash<QString, QString> keys_;
    mutable qsizetype keyed_ = 0;  // how many entries keys_ holds
};

}  // namespace core
