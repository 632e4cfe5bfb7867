#pragma once

#include <QStringList>

#include "platform/Dialogs.h"

// What the two pipelines, the gathering (core/GatheringPipeline.h) and its
// undo (core/UndoPipeline.h), have in common: why one does not start, and
// what became of it.
namespace core {

// Why a gathering or an undo does not start, in the words every front end
// shows.
struct Refusal {
    enum class Reason {
        MapList,       // the hand-off file cannot be read
        NoMaps,        // it names no map
        NoFiles,       // no screenshot is selected
        NoOutputPath,  // no output folder is entered: the window asks for one next
        OutputFolder,  // the output folder cannot be made
        Check,         // the check pass failed: a folder or a name the gathering cannot take
        Plan,          // copies the output folder or the plan itself stands in the way of
        Declined,      // the user answered No (to numbering on, to the undo); nothing to tell
        AlreadyThere,  // every chosen shot is in the collection already: told, not an error
        NoGathering,   // undo: no gathering to undo there
        Journal,       // undo: the journal is not to be followed, or its copies cannot be read
        Interrupted,   // asked to end (a signal) or to stop while preparing; nothing to tell
    };
    Reason reason;
    platform::Failure failure{};  // as the front ends tell it; empty for Declined and Interrupted
    // AlreadyThere: each shot and the collection's file it matches, a line
    // each (GatheringPlan::shown), all of them; the details list the first ones.
    QStringList leftOut{};
};

// Shows the refusal as a failure (AlreadyThere as an information box); a
// refusal the user chose, or an interruption, shows nothing.
void showRefusal(const Refusal& refusal, platform::Dialogs& dialogs);

// What became of a gathering or an undo.
enum class Outcome {
    Completed,    // done, and told (a report, the output folder opened)
    Refused,      // nothing changed; the refusal was shown (see the report's refusal)
    Failed,       // the error was shown; a gathering's copies were rolled back, an
                  // undo's copies that stay are kept in its journal
    Interrupted,  // asked to end (a signal: nothing shown, see signal) or to stop
                  // (a stop: told in a box); nothing of the gathering stays
};

}  // namespace core
