#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/HandOffFile.h"
#include "core/MainWindowView.h"
#include "core/Selection.h"

namespace platform {
class Dialogs;
class Desktop;
}  // namespace platform

namespace core {

// The rename run: copies every screenshot of the selected folders whose map is
// on the hand-off list into the output folder and numbers each map's copies
// from 0000, in folder-then-file order. Sources are only read.
class RenameRun {
public:
    enum class Outcome {
        Completed,        // report shown, output folder opened
        Failed,           // the run's error message was shown; files stay as the failure left them
        NotStarted,       // the map list or the output folder was not usable (message shown)
        NoFiles,          // "No files selected!"
        EmptyOutputPath,  // "Invalid output path!": the caller asks for the output path next
    };

    // The map list as last read, and each map's next number. Kept after the run.
    QStringList MapNames;
    QList<qint32> MapCounters;
    qint32 MapCount() const { return static_cast<qint32>(MapNames.size()); }

    Outcome run(Selection& selection, MainWindowView& view, platform::Dialogs& dialogs,
                platform::Desktop& desktop, const QString& handOffPath = kHandOffFileName);
};

}  // namespace core
