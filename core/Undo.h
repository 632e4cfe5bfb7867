#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Journal.h"
#include "core/MainWindowView.h"
#include "platform/Dialogs.h"

// Taking back the last gathering into a folder, from its journal: every copy
// still exactly as the gathering made it is removed, every other one is named
// and left as it is. All is checked before anything is removed, so that an
// interruption while checking removes nothing; a copy that cannot be checked
// or removed stays, and the journal keeps it for the next try, so that what
// the journal lists is always what is left of the gathering.
namespace core {

// What undoing a gathering would do, as its copies stand now.
struct UndoCheck {
    QList<JournalCopy> removable;  // still exactly as the gathering made them
    QStringList left;              // "PATH: why" of each copy changed, moved or replaced
    QList<JournalCopy> unchecked;  // could not be looked at
    QStringList uncheckedWhy;      // "PATH: why", one a copy of unchecked
};

// Looks at every copy of journal, through view.waitFor (a window repaints
// meanwhile); changes nothing. Throws platform::Error when the folder cannot
// be read.
UndoCheck checkUndo(const Journal& journal, MainWindowView& view);

// The path of a copy of journal, as messages show it.
QString copyPath(const Journal& journal, const JournalCopy& copy);

// The journal of the last gathering into folder, or nothing once the user has
// been told why there is none to follow (no gathering there, or a journal that
// is not followed).
std::optional<Journal> journalToUndo(const QString& folder, platform::Dialogs& dialogs);

// What became of undoing a gathering.
struct UndoReport {
    enum class Outcome {
        Undone,       // every copy still as made was removed (maybe none), the journal retired
        Refused,      // no gathering to undo, or a journal not followed: nothing removed
        Declined,     // the user answered No
        Failed,       // copies that could not be checked or removed stay; the journal keeps them
        Interrupted,  // asked to end while checking: nothing removed, nothing told
    };
    Outcome outcome = Outcome::Refused;
    QString folder;         // as the journal names it
    qsizetype copies = 0;   // the copies the journal listed
    qsizetype removed = 0;  // of them, removed now
    QStringList left;       // "PATH: why", left as they are
    QStringList remaining;  // "PATH: why", still there after a failure
    bool folderRemoved = false;
    int signal = 0;  // the signal that asked the program to end, or 0
};

// The question asked before undoing the gathering of journal.
QString undoQuestion(const Journal& journal);

// Takes back the last gathering into folder, as Ctrl+Z in the window and
// sorvind-cli --undo do: reads its journal, asks first when ask (No the
// default), checks every copy, removes those still exactly as made and the
// folder when the gathering made it and it is empty again, retires the
// journal, and tells the outcome through dialogs; before that, the view's
// browser and file list show what is left when they show the folder. A
// signal noted while it checks ends it with nothing removed (and nothing
// told); once removing has begun, the removals are finished first. Throws
// nothing.
UndoReport undo(const QString& folder, MainWindowView& view, platform::Dialogs& dialogs, bool ask);

}  // namespace core
