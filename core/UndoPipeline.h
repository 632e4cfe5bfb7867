#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

#include "core/Journal.h"
#include "core/ProgressView.h"
#include "core/Refusal.h"
#include "platform/Dialogs.h"

// Undoing the last gathering into a folder, from its journal, as one pipeline
// for every front end, like the gathering's own (core/GatheringPipeline.h):
// prepareUndo reads the journal and checks every copy without changing
// anything; executeUndo removes every copy still exactly as the gathering made
// it and names every other one. All is checked before anything is removed, so
// that an interruption while checking removes nothing; a copy that cannot be
// checked or removed stays, and the journal keeps it for the next try, so that
// what the journal lists is always what is left of the gathering. Ctrl+Z in
// the window and sorvind-cli --undo go through undoGathering; --undo
// --dry-run is prepareUndo alone.
namespace core {

// What a front end asks to undo.
struct UndoRequest {
    // The output folder whose last gathering is undone; empty: the folder of
    // the newest gathering (the window, when no output folder is entered).
    QString folder;
    // Ask before (the window): "Take back the last gathering into OUT (N
    // copies)?", No the default.
    bool ask = false;
};

// An undo that may start: the journal, and every copy of it as it stands now.
struct PreparedUndo {
    Journal journal;
    QList<JournalCopy> removable;  // still exactly as the gathering made them
    QStringList left;              // "PATH: why" of each copy changed, moved or replaced
    QList<JournalCopy> unchecked;  // could not be looked at: nothing is removed
    QStringList uncheckedWhy;      // "PATH: why", one a copy of unchecked
};

// What became of an undo.
struct UndoReport {
    using Outcome = core::Outcome;
    Outcome outcome = Outcome::Refused;
    Refusal::Reason refusal = Refusal::Reason::NoGathering;  // when Refused
    QString folder;                                          // as the journal names it
    qsizetype copies = 0;                                    // the copies the journal listed
    qsizetype removed = 0;                                   // of them, removed now
    QStringList left;                                        // "PATH: why", left as they are
    QStringList remaining;  // "PATH: why", still there after a failure
    bool folderRemoved = false;
    int signal = 0;  // the signal that asked the program to end, or 0
};

// Reads the journal of the request's folder (refused when there is none, or
// one not to be followed), asks first when the request says so, then looks
// at every copy (through view.waitFor: a window repaints meanwhile) and sorts
// them. Changes nothing and throws nothing; a signal noted while it checks
// refuses it as Interrupted.
std::variant<PreparedUndo, Refusal> prepareUndo(const UndoRequest& request, PipelineView& view,
                                                platform::Dialogs& dialogs);

// Removes every removable copy, all or none: nothing when a copy could not be
// checked or moved aside. Then the folder when the gathering made it and it
// is empty again, and retires the journal (or rewrites it to list the copies
// that stay). Tells the outcome through dialogs; before that, the view's
// browser and file list show what is left when they show the folder. Once
// removing has begun, the removals are finished first. Throws nothing.
UndoReport executeUndo(const PreparedUndo& undo, PipelineView& view, platform::Dialogs& dialogs);

// The whole of an undo as the window and sorvind-cli make it: prepare, then
// show the refusal or execute, with the signals that would end the program
// taken as an interruption throughout.
UndoReport undoGathering(const UndoRequest& request, PipelineView& view,
                         platform::Dialogs& dialogs);

// Every copy of journal as it stands now, sorted as prepareUndo sorts them
// (for a history's listing, of any gathering in it); changes nothing. Throws
// platform::Error when the folder cannot be read.
PreparedUndo checkJournal(const Journal& journal, PipelineView& view);

// The path of a copy of journal, as messages show it.
QString copyPath(const Journal& journal, const JournalCopy& copy);

}  // namespace core
