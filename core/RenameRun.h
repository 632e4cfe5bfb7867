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
// from 0000, in folder-then-file order. Sources are only read. The run is all
// or nothing: it plans every copy and checks the plan against the output
// folder before the first copy, never touches a file it did not make, and a
// run that fails or is interrupted takes back every copy it made.
class RenameRun {
public:
    enum class Outcome {
        Completed,        // report shown, output folder opened (or why it was not)
        Failed,           // the run's error message was shown; its copies were taken back
        Interrupted,      // asked to end (a signal): copies taken back, nothing shown
        NotStarted,       // nothing copied: a message said why, or the user chose to stop
        NoFiles,          // "No files selected!"
        EmptyOutputPath,  // "Invalid output path!": the caller asks for the output path next
    };

    // The map list as last read, and each map's next number. Kept after the run.
    QStringList MapNames;
    QList<qint32> MapCounters;
    qint32 MapCount() const { return static_cast<qint32>(MapNames.size()); }

    // The copies the last run made (and kept).
    qint32 copiesMade = 0;
    // The maps of the last run's list that no selected file matched.
    QStringList unmatchedMaps;
    // The signal that asked the program to end during the last run, or 0.
    int interruptedBy = 0;

    Outcome run(Selection& selection, MainWindowView& view, platform::Dialogs& dialogs,
                platform::Desktop& desktop, const QString& handOffPath);
};

}  // namespace core
