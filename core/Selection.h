#pragma once

#include <QString>
#include <QStringList>

#include "core/MainWindowView.h"

namespace platform {
class Dialogs;
class Desktop;
}  // namespace platform

namespace core {

// The selection state of the main window: which folders a rename run takes its
// screenshots from, how many screenshots they hold, and where the copies go.
// The operations are the main window's Select, Remove, Reset and Set output
// path buttons; they show their effect through the view.
class Selection {
public:
    qint32 ShotCount = 0;
    QStringList DirList;  // in the order of selection
    QString OutputPath;   // as the user entered it (the run may append a separator)

    qint32 DirCount() const { return static_cast<qint32>(DirList.size()); }

    void select(MainWindowView& view);
    void remove(MainWindowView& view, platform::Desktop& desktop);
    void reset(MainWindowView& view);
    void setOutputPath(MainWindowView& view, platform::Dialogs& dialogs);
};

}  // namespace core
