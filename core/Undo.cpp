#include "core/Undo.h"

#include <QDir>
#include <QFile>
#include <exception>
#include <vector>

#include "core/RunMessages.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/OutputFolder.h"
#include "platform/PlatformError.h"

namespace core {

namespace {

using platform::MessageStyle;

const QString kNewLine = QStringLiteral("\r\n");

QString shownFolder(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

QString lines(const QStringList& items) {
    return messages::cappedLines(items).join(kNewLine);
}

// Why a copy as it stands now is not the one the gathering made; "" when it is.
QString whyNotTheCopy(const JournalCopy& copy, const platform::FileLook& look) {
    switch (look.kind) {
        case platform::FileLook::Missing:
            return QStringLiteral("no longer there (moved, renamed or deleted since)");
        case platform::FileLook::Other:
            return QStringLiteral(
                "something else stands under its name now (a link, a folder "
                "or a device)");
        case platform::FileLook::Failed:
        case platform::FileLook::Regular:
            break;
    }
    if (look.id.device != copy.id.device || look.id.inode != copy.id.inode) {
        return QStringLiteral("another file stands under its name now");
    }
    if (!(look.id == copy.id) || !(look.hash == copy.hash)) {
        return QStringLiteral("changed since the gathering made it");
    }
    return QString();
}

QString takenBackText(const UndoReport& report) {
    const QString folder = shownFolder(report.folder);
    QString text;
    if (report.removed == 0) {
        text = QStringLiteral(
                   "Nothing was removed from %1: none of the %2 copies the last "
                   "gathering made there is still as it made it, so each was left as "
                   "it is:")
                   .arg(folder)
                   .arg(report.copies) +
               kNewLine + lines(report.left);
    } else if (report.left.isEmpty()) {
        text = report.removed == 1
                   ? QStringLiteral(
                         "The last gathering into %1 was taken back: the one copy it "
                         "had made was removed.")
                         .arg(folder)
                   : QStringLiteral(
                         "The last gathering into %1 was taken back: the %2 copies it "
                         "had made were removed.")
                         .arg(folder)
                         .arg(report.removed);
    } else {
        text = QStringLiteral(
                   "The last gathering into %1 was taken back: %2 of the %3 copies it "
                   "had made were removed. These are no longer the copies it made and "
                   "were left as they are:")
                   .arg(folder)
                   .arg(report.removed)
                   .arg(report.copies) +
               kNewLine + lines(report.left);
    }
    if (report.folderRemoved) {
        text += kNewLine + QStringLiteral(
                               "The folder, which the gathering had made, was removed "
                               "too, as it was empty again.");
    }
    return text;
}

// Removes each copy of removable that is still the file it was, and says
// which could not be removed.
QStringList removeCopies(const Journal& journal, const QList<JournalCopy>& removable,
                         QList<JournalCopy>& kept) {
    QStringList failures;
    if (removable.isEmpty()) {
        return failures;
    }
    std::unique_ptr<platform::OutputFolder> folder;
    try {
        folder = std::make_unique<platform::OutputFolder>(journal.folder);
    } catch (const platform::PlatformError& e) {
        for (const JournalCopy& copy : removable) {
            failures.append(copyPath(journal, copy) + QStringLiteral(": ") + e.reason());
        }
        kept += removable;
        return failures;
    }
    for (const JournalCopy& copy : removable) {
        try {
            // Only while it is still that file: one put in its place meanwhile stays.
            folder->remove(copy.name, copy.id);
        } catch (const platform::PlatformError& e) {
            failures.append(copyPath(journal, copy) + QStringLiteral(": ") + e.reason());
            kept.append(copy);
        }
    }
    return failures;
}

}  // namespace

QString copyPath(const Journal& journal, const JournalCopy& copy) {
    return shownFolder(QDir(journal.folder).filePath(copy.name));
}

UndoCheck checkUndo(const Journal& journal, const Wait& wait) {
    UndoCheck check;
    std::vector<platform::FileLook> looks;
    if (platform::probePath(journal.folder)) {
        QStringList names;
        names.reserve(journal.copies.size());
        for (const JournalCopy& copy : journal.copies) {
            names.append(copy.name);
        }
        const auto work = [&] { looks = platform::lookAt(journal.folder, names); };
        if (wait) {
            wait(work);
        } else {
            work();
        }
    } else {
        // The folder is gone, and every copy with it.
        looks.resize(size_t(journal.copies.size()));
    }
    for (qsizetype i = 0; i < journal.copies.size(); ++i) {
        const JournalCopy& copy = journal.copies.at(i);
        const platform::FileLook& look = looks.at(size_t(i));
        const QString path = copyPath(journal, copy);
        if (look.kind == platform::FileLook::Failed) {
            check.unchecked.append(copy);
            check.uncheckedWhy.append(path + QStringLiteral(": ") + look.reason);
        } else if (const QString why = whyNotTheCopy(copy, look); !why.isEmpty()) {
            check.left.append(path + QStringLiteral(": ") + why);
        } else {
            check.removable.append(copy);
        }
    }
    return check;
}

std::optional<Journal> journalToTakeBack(const QString& folder, platform::Dialogs& dialogs) {
    try {
        if (std::optional<Journal> journal = readJournal(folder)) {
            return journal;
        }
        dialogs.error(QStringLiteral("There is no gathering into %1 to take back.")
                          .arg(shownFolder(gatheredFolder(folder))),
                      MessageStyle::Information);
    } catch (const platform::Error& e) {
        dialogs.error(QStringLiteral("The last gathering into %1 is not taken back, and nothing "
                                     "was removed. %2")
                          .arg(shownFolder(gatheredFolder(folder)), e.describe()),
                      MessageStyle::Exclamation);
    }
    return std::nullopt;
}

QString undoQuestion(const Journal& journal) {
    return QStringLiteral("Take back the last gathering into %1 (%2 copies)?")
        .arg(shownFolder(journal.folder))
        .arg(journal.copies.size());
}

UndoReport undo(const QString& folder, platform::Dialogs& dialogs, bool ask, const Wait& wait) {
    // Ctrl+C, a logout or a kill while the copies are checked end the undo
    // with nothing removed.
    const platform::InterruptScope interruptible;
    UndoReport report;
    const std::optional<Journal> journal = journalToTakeBack(folder, dialogs);
    if (!journal) {
        return report;
    }
    report.folder = journal->folder;
    report.copies = journal->copies.size();
    if (ask && !dialogs.question(undoQuestion(*journal), platform::kProgramCaption)) {
        report.outcome = UndoReport::Outcome::Declined;
        return report;
    }

    UndoCheck check;
    try {
        check = checkUndo(*journal, wait);
    } catch (const std::exception& e) {
        // A folder that cannot be read, or memory running out.
        const auto* error = dynamic_cast<const platform::Error*>(&e);
        report.outcome = UndoReport::Outcome::Failed;
        dialogs.error(QStringLiteral("The last gathering into %1 could not be checked, and nothing "
                                     "was removed.")
                          .arg(shownFolder(journal->folder)),
                      MessageStyle::Exclamation,
                      error ? error->describe() : QString::fromLocal8Bit(e.what()));
        return report;
    }
    if (platform::interruption() != 0) {
        report.outcome = UndoReport::Outcome::Interrupted;
        report.signal = platform::endingSignal();
        return report;
    }

    // Every copy is checked: from here on the removals go to their end (they
    // are quick), so that the journal ends listing what is left.
    QList<JournalCopy> kept = check.unchecked;
    report.left = check.left;
    report.remaining = check.uncheckedWhy + removeCopies(*journal, check.removable, kept);
    report.removed = check.removable.size() - (kept.size() - check.unchecked.size());
    if (kept.isEmpty() && journal->madeFolder &&
        platform::sourceIdOf(QFile::encodeName(journal->folder)) == journal->folderId) {
        report.folderRemoved = platform::removeEmptyFolder(journal->folder);
    }

    QString journalFailure;
    try {
        if (kept.isEmpty()) {
            retireJournal(journal->folder);
        } else {
            Journal rest = *journal;
            rest.copies = kept;
            writeJournal(rest);
        }
    } catch (const platform::Error& e) {
        journalFailure = e.describe();
    }
    report.signal = platform::endingSignal();

    if (kept.isEmpty() && journalFailure.isEmpty()) {
        report.outcome = UndoReport::Outcome::TakenBack;
        dialogs.messageBox(platform::BoxKind::Report, takenBackText(report),
                           MessageStyle::Information, platform::kProgramCaption);
        return report;
    }
    report.outcome = UndoReport::Outcome::Failed;
    QString text;
    QString details;
    if (kept.isEmpty()) {
        text = takenBackText(report) + kNewLine +
               QStringLiteral("But its journal could not be removed, so it may be offered again.");
        details = journalFailure;
    } else {
        text = QStringLiteral(
                   "The last gathering into %1 was taken back only in part: %2 of its "
                   "%3 copies were removed, but these could not be checked or removed "
                   "and are still there:")
                   .arg(shownFolder(journal->folder))
                   .arg(report.removed)
                   .arg(report.copies) +
               kNewLine + lines(report.remaining) + kNewLine +
               (journalFailure.isEmpty()
                    ? QStringLiteral("Its journal keeps them, so taking the gathering back "
                                     "again tries them once more.")
                    : QStringLiteral("Its journal could not be kept for them: ") + journalFailure);
        if (!report.left.isEmpty()) {
            details = QStringLiteral(
                          "Left as they are, since they are no longer the copies it "
                          "made:") +
                      kNewLine + lines(report.left);
        }
    }
    dialogs.error(text, MessageStyle::Exclamation, details);
    return report;
}

}  // namespace core
