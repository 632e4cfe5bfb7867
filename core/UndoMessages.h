#pragma once

#include <QString>
#include <QStringList>
#include <exception>

#include "core/Journal.h"
#include "platform/Dialogs.h"
#include "platform/FileLook.h"
#include "platform/PlatformError.h"

// Texts that the undo pipeline (core/UndoPipeline.h) shows.
namespace core {
struct UndoReport;
}

namespace core::messages {

// The folder as messages show it.
QString shownFolder(const QString& folder);

// The question asked before undoing the gathering of journal.
QString undoQuestion(const Journal& journal);

// Why a copy as it stands now (look) is not the one the gathering made; ""
// when it is.
QString whyNotTheCopy(const JournalCopy& copy, const platform::FileLook& look);
// A file other than the copy has come to stand under its name.
QString anotherFileThere();
// "PATH stays as HIDDEN: why": a copy that could not be put back.
QString copyStays(const QString& path, const QString& hidden, const QString& why);

// No gathering to undo: none into folder, or (folder empty) none at all.
platform::Failure noGathering(const QString& folder);
// The journal of the last gathering into folder (of the newest, when folder is
// empty) is not followed: error says why.
platform::Failure journalNotFollowed(const QString& folder, const platform::Error& error);
// The copies could not be looked at (error, caught): nothing was removed.
platform::Failure notChecked(const QString& folder, const std::exception_ptr& error);
// Some copies could not be looked at, each "PATH: why": nothing was removed.
platform::Failure copiesNotChecked(const QString& folder, const QStringList& uncheckedWhy);
// A copy could not be moved aside (error); those moved went back, but
// stuck could not: nothing was removed.
// Nothing removed: where the copies go while they are removed could not be
// written into the journal first.
platform::Failure asideNotRecorded(const QString& folder, const platform::Error& error);

platform::Failure copyNotMoved(const QString& folder, const platform::PlatformError& error,
                               const QStringList& stuck);

// What the undo of report did, for its report box.
QString undoneText(const UndoReport& report);
// Every copy went, but the journal could not be retired (journalError,
// caught, says why).
platform::Failure journalNotRetired(const UndoReport& report,
                                    const std::exception_ptr& journalError);
// Some copies stay (report.remaining); journalError, when not null, says why
// their journal could not be kept.
platform::Failure undoneInPart(const UndoReport& report, const std::exception_ptr& journalError);

}  // namespace core::messages
