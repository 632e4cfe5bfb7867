/*
 * Builds the wording of an undo's question, refusals and results, for a window's message box and
 * for the command line at once. Each Failure is filled in the order text, details, style, cannot,
 * notes: text and details speak to the window, cannot and notes to the command line. prepareUndo
 * and checkCopies take the question, the reasons for single copies and the refusals from here, and
 * the texts for finished or partial undos are made from an UndoReport. The functions keep no state
 * and change no file, so their claims about what was removed hold only if the caller picks the one
 * that fits.
 */
#include "core/UndoMessages.h"

#include <QDir>

#include "core/GatheringMessages.h"
#include "core/Texts.h"
#include "core/UndoPipeline.h"

namespace core::messages {

using platform::Failure;

namespace {

using platform::MessageStyle;

const QString kNewLine = QStringLiteral("\r\n");

// Joins with no break at the end, so callers put kNewLine before the list and again before any
// sentence that follows. Window texts pass their lists through cappedLines here, while the notes
// for the command line take the lists whole.
QString lines(const QStringList& items) {
    return cappedLines(items).join(kNewLine);
}

// The command line's note after a failure that changed nothing.
QString nothingRemoved() {
    return Texts::tr("Nothing was removed.");
}

// The command line's words for copies that could not be checked, and why.
QString cannotCheck(const QString& folder, const QString& why) {
    // Both values go in through one arg call, so a %1 or %2 inside a folder name stays plain text
    // instead of being filled in by a second call.
    return Texts::tr("cannot check the copies of the last gathering into %1: %2").arg(folder, why);
}

// What an error caught says: describe() as details, cause() as cannot.
Failure wordsOf(const std::exception_ptr& error) {
    // The function handed over returns the reason unwrapped, so that callers can set it into a
    // sentence of their own.
    return platform::failureOf(error, QString(), [](const QString& why) { return why; });
}

}  // namespace

QString shownFolder(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

// The count is that of the copies the journal lists, not of those that can still be removed:
// prepareUndo asks before it looks at them. With 5 listed and 2 changed since, the question still
// says 5.
QString undoQuestion(const Journal& journal) {
    // %n: "1 copy" in English too, through the plural forms of its catalog.
    return Texts::tr("Take back the last gathering into %1 (%n copies)?", nullptr,
                     static_cast<int>(journal.copies.size()))
        .arg(shownFolder(journal.folder));
}

// An empty result is what checkCopies takes as leave to remove the copy, so each doubtful case has
// to return some text.
QString whyNotTheCopy(const JournalCopy& copy, const platform::FileLook& look) {
    switch (look.kind) {
        case platform::FileLook::Missing:
            return Texts::tr("no longer there (moved, renamed or deleted since)");
        case platform::FileLook::Other:
            return Texts::tr(
                "something else stands under its name now (a link, a folder "
                "or a device)");
        case platform::FileLook::Changed:
            return Texts::tr("changed or replaced since the gathering made it");
        // checkCopies sorts out Failed looks before it calls this, so what reaches the comparison
        // below from there is a Regular file.
        case platform::FileLook::Failed:
        case platform::FileLook::Regular:
            break;
    }
    // A new file may get the inode number of one just removed: no telling a
    // copy changed from one replaced when the number is the same. Without a
    // digest the whole stamp tells it, its last change too.
    const bool asMade =
        copy.hash ? look.id.asMade(copy.id) && look.hash == *copy.hash : look.id == copy.id;
    if (!asMade) {
        // A different device or inode proves another file. For a copy made as inode 41, a look at
        // inode 57 gives the first text; inode 41 with a differing digest or stamp gives the
        // second.
        return look.id.device != copy.id.device || look.id.inode != copy.id.inode
                   ? anotherFileThere()
                   : Texts::tr("changed or replaced since the gathering made it");
    }
    return QString();
}

QString anotherFileThere() {
    return Texts::tr("another file stands under its name now");
}

QString copyStays(const QString& path, const QString& hidden, const QString& why) {
    return Texts::tr("%1 stays as %2: %3").arg(path, hidden, why);
}

// Uses the Information style, as having nothing to undo is no error. prepareUndo passes an empty
// folder when not even a newest gathering is known.
Failure noGathering(const QString& folder) {
    if (folder.isEmpty()) {
        return {Texts::tr("There is no gathering to take back."), QString(),
                MessageStyle::Information};
    }
    const QString shown = shownFolder(folder);
    return {Texts::tr("There is no gathering into %1 to take back.").arg(shown), QString(),
            MessageStyle::Information,
            Texts::tr("cannot take back the last gathering into %1: there is none").arg(shown)};
}

// The folder is empty when finding the newest journal itself failed, so there is no path to name.
// The window gets error.describe() within the text, and the command line the shorter error.cause()
// after its own words.
Failure journalNotFollowed(const QString& folder, const platform::Error& error) {
    if (folder.isEmpty()) {
        return {Texts::tr("The last gathering is not taken back, and nothing was removed. %1")
                    .arg(error.describe()),
                QString()};
    }
    const QString shown = shownFolder(folder);
    return {Texts::tr("The last gathering into %1 is not taken back, and nothing "
                      "was removed. %2")
                .arg(shown, error.describe()),
            QString(),
            MessageStyle::Exclamation,
            Texts::tr("cannot take back the last gathering into %1: %2").arg(shown, error.cause()),
            {nothingRemoved()}};
}

// Takes a caught exception rather than a platform::Error, because prepareUndo also ends here when
// memory runs out.
Failure notChecked(const QString& folder, const std::exception_ptr& error) {
    const QString shown = shownFolder(folder);
    return platform::failureOf(
        error,
        Texts::tr("The last gathering into %1 could not be checked, and nothing "
                  "was removed.")
            .arg(shown),
        [&](const QString& why) { return cannotCheck(shown, why); }, {nothingRemoved()});
}

// Needs at least one entry in uncheckedWhy, as first() is taken unasked. Of three entries, the
// window lists them together; the command line gives the first as its reason, then the other two
// and "Nothing was removed." as notes.
Failure copiesNotChecked(const QString& folder, const QStringList& uncheckedWhy) {
    const QString shown = shownFolder(folder);
    return {Texts::tr("The last gathering into %1 is not taken back, and nothing "
                      "was removed: these of its copies could not be checked:")
                    .arg(shown) +
                kNewLine + lines(uncheckedWhy),
            QString(), MessageStyle::Exclamation, cannotCheck(shown, uncheckedWhy.first()),
            uncheckedWhy.mid(1) + QStringList{nothingRemoved()}};
}

Failure asideNotRecorded(const QString& folder, const platform::Error& error) {
    const QString shown = shownFolder(folder);
    return {Texts::tr("The last gathering into %1 is not taken back, and nothing was removed: "
                      "its journal could not be written.")
                .arg(shown),
            error.describe(),
            MessageStyle::Exclamation,
            Texts::tr("cannot take back the last gathering into %1: %2").arg(shown, error.cause()),
            {nothingRemoved()}};
}

// With stuck empty, the text is the one sentence without a trailing break. With two stuck copies
// it has three lines, and the notes are those two followed by "Nothing was removed."
Failure copyNotMoved(const QString& folder, const platform::PlatformError& error,
                     const QStringList& stuck) {
    const QString shown = shownFolder(folder);
    QStringList text{Texts::tr("The last gathering into %1 is not taken back, and nothing "
                               "was removed: a copy could not be moved.")
                         .arg(shown)};
    text += stuck;
    return {text.join(kNewLine), error.describe(), MessageStyle::Exclamation,
            Texts::tr("cannot take back the last gathering into %1: %2").arg(shown, error.cause()),
            stuck + QStringList{nothingRemoved()}};
}

// Picks one of three texts by removed and left. Of 5 copies, none removed gives the first, 5
// removed with left empty the second, and 3 removed with 2 left the third. It says nothing of
// report.remaining; undoneInPart covers copies that could not be removed.
QString undoneText(const UndoReport& report) {
    const QString folder = shownFolder(report.folder);
    QString text;
    if (report.removed == 0) {
        text = Texts::tr(
                   "Nothing was removed from %1: none of the %n copies the last "
                   "gathering made there is still as it made it, so each was left as "
                   "it is:",
                   nullptr, static_cast<int>(report.copies))
                   .arg(folder) +
               kNewLine + lines(report.left);
    } else if (report.left.isEmpty()) {
        // removed is at least 1 here, since 0 was handled above.
        text = report.removed == 1
                   ? Texts::tr(
                         "The last gathering into %1 was taken back: the one copy it "
                         "had made was removed.")
                         .arg(folder)
                   : Texts::tr(
                         "The last gathering into %1 was taken back: the %2 copies it "
                         "had made were removed.")
                         .arg(folder)
                         .arg(report.removed);
    } else {
        // tr itself fills %n from the count it is given, which also picks the plural form; the
        // numbered places are left for arg.
        text = Texts::tr(
                   "The last gathering into %1 was taken back: %n of the %2 copies it "
                   "had made were removed. These are no longer the copies it made and "
                   "were left as they are:",
                   nullptr, static_cast<int>(report.removed))
                   .arg(folder)
                   .arg(report.copies) +
               kNewLine + lines(report.left);
    }
    // Added after whichever text was chosen, since the folder is reported apart from the copies.
    if (report.folderRemoved) {
        text += kNewLine + Texts::tr(
                               "The folder, which the gathering had made, was removed "
                               "too, as it was empty again.");
    }
    return text;
}

// journalError must hold an exception, as it is read unasked. The undo itself succeeded, so its
// full text comes first, in the window as well as in the notes.
Failure journalNotRetired(const UndoReport& report, const std::exception_ptr& journalError) {
    const Failure journal = wordsOf(journalError);
    return {undoneText(report) + kNewLine +
                Texts::tr("But its journal could not be removed, so it may be offered again."),
            journal.details,
            MessageStyle::Exclamation,
            Texts::tr("cannot remove the journal of the gathering into %1: %2")
                .arg(shownFolder(report.folder), journal.cannot),
            {undoneText(report), Texts::tr("The journal may offer the gathering again.")}};
}

// Needs at least one entry in report.remaining, whose first one becomes the command line's reason.
Failure undoneInPart(const UndoReport& report, const std::exception_ptr& journalError) {
    const QString folder = shownFolder(report.folder);
    // A null journalError means the journal was kept; an empty Failure then stands in, and its
    // fields are not used below.
    const Failure journal = journalError ? wordsOf(journalError) : Failure{};
    Failure failure;
    failure.text =
        Texts::tr(
            "The last gathering into %1 was taken back only in part: %n of its "
            "%2 copies were removed, but these could not be removed and are still "
            "there:",
            nullptr, static_cast<int>(report.removed))
            .arg(folder)
            .arg(report.copies) +
        kNewLine + lines(report.remaining) + kNewLine +
        (journalError ? Texts::tr("Its journal could not be kept for them: %1").arg(journal.details)
                      : Texts::tr("Its journal keeps them, so taking the gathering "
                                  "back again tries them once more."));
    // Copies left on purpose go into the details, apart from those in the text that an undo tried
    // and failed to remove.
    if (!report.left.isEmpty()) {
        failure.details = Texts::tr(
                              "Left as they are, since they are no longer the copies it "
                              "made:") +
                          kNewLine + lines(report.left);
    }
    // The command line: the first copy that stays is the reason.
    failure.cannot = Texts::tr("cannot remove every copy of the last gathering into %1: %2")
                         .arg(folder, report.remaining.first());
    // The first entry is already in cannot. With A, B and C remaining, the notes start with B and
    // C, and the count follows.
    failure.notes = report.remaining.mid(1);
    failure.notes +=
        Texts::tr("%n of its %1 copies were removed.", nullptr, static_cast<int>(report.removed))
            .arg(report.copies);
    failure.notes +=
        journalError ? Texts::tr("Its journal could not be kept for them: %1").arg(journal.cannot)
                     : Texts::tr(
                           "Its journal keeps the copies that stay, so "
                           "sorvind-cli --undo tries them once more.");
    // Without this check the heading would stand in the notes with nothing under it.
    if (!report.left.isEmpty()) {
        failure.notes += Texts::tr(
            "Left as they are, since they are no longer the copies "
            "it made:");
        failure.notes += report.left;
    }
    return failure;
}

}  // namespace core::messages
