#pragma once

#include <QString>
#include <QStringList>
#include <variant>

#include "core/GatheringPlan.h"
#include "core/GatheringRequest.h"
#include "platform/Dialogs.h"

namespace platform {
class Desktop;
}

// The gathering as one pipeline for every front end: prepare reads and checks
// everything and plans every copy without touching the disk; execute carries a
// prepared run out. The window's Rename, sorvind-cli and its dry run all
// prepare through here, so a gathering is refused in the same words everywhere.
namespace core {

// Why a gathering does not start, in the words every front end shows.
struct Refusal {
    enum class Reason {
        MapList,       // the hand-off file cannot be read
        NoMaps,        // it names no map
        NoFiles,       // no screenshot is selected
        NoOutputPath,  // no output folder is entered: the window asks for one next
        OutputFolder,  // the output folder cannot be made
        Check,         // the check pass failed: a folder or a name the gathering cannot take
        Plan,          // copies the output folder or the plan itself stands in the way of
        Declined,      // the user chose not to number on; nothing to tell
        AlreadyThere,  // every chosen shot is in the collection already: told, not an error
    };
    Reason reason;
    QString text;  // empty for Declined
    QString details;
    platform::MessageStyle style = platform::MessageStyle::Exclamation;
    // The same on a command line (platform::Failure): "cannot " + cannot, then notes.
    QString cannot{};
    QStringList notes{};
    // AlreadyThere: each shot and the collection's file it matches, a line
    // each (GatheringPlan::shown), all of them; the details list the first ones.
    QStringList leftOut{};
};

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
    QList<platform::SourceId> sources;
};

// What became of a gathering.
struct GatheringReport {
    enum class Outcome {
        Completed,    // report shown, output folder opened (or why it was not)
        Refused,      // nothing copied; the refusal was shown (see refusal)
        Failed,       // the gathering's error was shown; its copies were rolled back
        Interrupted,  // asked to end (a signal: nothing shown, see signal) or to stop
                      // (a stop: told in a box): copies rolled back
    };
    Outcome outcome = Outcome::Failed;
    Refusal::Reason refusal = Refusal::Reason::Check;  // when Refused
    qint32 copiesMade = 0;                             // and kept
    qint32 leftOut = 0;         // shots the collection held already (or an earlier folder's copy)
    QStringList mapNames;       // the map list the gathering read
    QList<qint64> mapCounters;  // each map's next number after the copies kept
    QStringList unmatchedMaps;  // maps of the list that no selected file matched
    int signal = 0;             // the signal that asked the program to end, or 0 (for a stop too)
    bool undoable = false;      // completed with copies, and its journal written (core/Undo.h)
};

// Reads the hand-off file, checks the request, lists every selected folder
// through the view (the check pass, then the plan) and pre-flights the plan
// against the output folder. Where the only problems are names the folder
// holds already, the folder is a collection that grows: the shots it holds
// already (and those a copy from an earlier folder makes) are left out of the
// plan (core/CollectionMatch.h), and dialogs asks whether to number the
// others on after the shots there; when none is left, the gathering is refused as
// AlreadyThere. Changes nothing in the output folder (a gathering, not a dry run,
// may make and remove a hidden probe file there) and throws nothing; a gathering,
// not a dry run, keeps the digests it read in the user's cache
// (core/HashCache.h).
std::variant<PreparedGathering, Refusal> prepare(const GatheringRequest& request,
                                                 MainWindowView& view, platform::Dialogs& dialogs);

// Shows the refusal as a failure (AlreadyThere as an information box); a
// declined run shows nothing.
void showRefusal(const Refusal& refusal, platform::Dialogs& dialogs);

// Makes the output folder when it is missing, copies every planned file in
// under its final name, flushes, then shows the report and opens the folder
// in the file browser. All or nothing: a failure, or a signal noted by the
// platform::InterruptScope the caller holds, rolls back every copy made; so
// does a stop (platform::requestStop) asked while the view was told the gathering
// is stoppable, which is then told in a box. Throws nothing.
GatheringReport execute(const PreparedGathering& gathering, MainWindowView& view,
                        platform::Dialogs& dialogs, platform::Desktop& desktop);

// The whole of a gathering as the window and sorvind-cli make it: prepare, then
// show the refusal or execute, with the signals that would end the program
// rolled back as an interruption throughout.
GatheringReport gather(const GatheringRequest& request, MainWindowView& view,
                       platform::Dialogs& dialogs, platform::Desktop& desktop);

}  // namespace core
