#pragma once

#include <QString>
#include <QStringList>
#include <variant>

#include "core/GatheringPlan.h"
#include "core/GatheringRequest.h"
#include "core/ProgressView.h"
#include "core/Refusal.h"
#include "platform/Dialogs.h"

namespace platform {
class Desktop;
}

// The gathering as one pipeline for every front end: prepare reads and checks
// everything and plans every copy without touching the disk; execute carries a
// prepared run out. The window's Rename, sorvind-cli and its dry run all
// prepare through here, so a gathering is refused in the same words everywhere.
namespace core {

// A gathering that may start: every copy planned and checked against the output
// folder as it stands.
struct PreparedGathering {
    QString outputPath;  // as entered
    QString out;         // the same, ending in a separator
    bool makeFolder = false;
    qint32 shotCount = 0;
    int copiesInFlight = 0;    // as the request's options say
    bool checkCopies = false;  // read back from the device before the report
    QString pattern;           // the file list's, as the request gives it
    GatheringPlan plan;
    // Which file each planned copy's source was when planned (not for a dry
    // run): a file put in its place since is not copied.
    QList<platform::FileStamp> sources;
};

// What became of a gathering.
struct GatheringReport {
    using Outcome = core::Outcome;
    Outcome outcome = Outcome::Failed;
    Refusal::Reason refusal = Refusal::Reason::Check;  // when Refused
    qint32 copiesMade = 0;                             // and kept
    qint32 leftOut = 0;         // shots the collection held already (or an earlier folder's copy)
    QStringList mapNames;       // the map list the gathering read
    QList<qint64> mapCounters;  // each map's next number after the copies kept
    QStringList unmatchedMaps;  // maps of the list that no selected file matched
    int signal = 0;             // the signal that asked the program to end, or 0 (for a stop too)
    bool undoable = false;      // completed with copies, and its journal written (core/Undo.h)
    // Interrupted: the sources whose read had not answered (a dead share),
    // their copies left unfinished.
    QStringList unanswered;
};

// Reads the hand-off file, checks the request, lists every selected folder
// through the view (the check pass, then the plan) and pre-flights the plan
// against the output folder. Where the only problems are names the folder
// holds already, the folder is a collection that grows: the shots it holds
// already (and those a copy from an earlier folder makes) are left out of the
// plan (core/CollectionMatch.h), and dialogs asks whether to number the
// others on after the shots there; when none is left, the gathering is refused as
// AlreadyThere. Changes nothing in the output folder (a gathering, not a dry run,
// may make and remove a hidden probe file there) and throws nothing (a
// signal or a stop meanwhile refuses it as Interrupted); a gathering,
// not a dry run, keeps the digests it read in the user's cache
// (core/HashCache.h).
std::variant<PreparedGathering, Refusal> prepare(const GatheringRequest& request,
                                                 PipelineView& view, platform::Dialogs& dialogs);

// Makes the output folder when it is missing, copies every planned file in
// under its final name, flushes, then shows the report and opens the folder
// in the file browser. All or nothing: a failure, or a signal noted by the
// platform::InterruptScope the caller holds, rolls back every copy made; so
// does a stop (platform::requestStop) asked while the view was told the gathering
// is stoppable, which is then told in a box. Throws nothing.
GatheringReport execute(const PreparedGathering& gathering, PipelineView& view,
                        platform::Dialogs& dialogs, platform::Desktop& desktop);

// The whole of a gathering as the window and sorvind-cli make it: prepare, then
// show the refusal or execute, with the signals that would end the program
// rolled back as an interruption throughout.
GatheringReport gather(const GatheringRequest& request, PipelineView& view,
                       platform::Dialogs& dialogs, platform::Desktop& desktop);

}  // namespace core
