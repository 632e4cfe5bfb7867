#include "core/Undo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/GatheringMessages.h"
#include "core/Texts.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/outputfolder/OutputFolder.h"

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

// The command line's note after a failure that changed nothing.
QString nothingRemoved() {
    return Texts::tr("Nothing was removed.");
}

// The command line's words for copies that could not be checked, and why.
QString cannotCheck(const QString& folder, const QString& why) {
    return Texts::tr("check the copies of the last gathering into %1: %2").arg(folder, why);
}

// Why a copy as it stands now is not the one the gathering made; "" when it is.
QString whyNotTheCopy(const JournalCopy& copy, const platform::FileLook& look) {
    switch (look.kind) {
        case platform::FileLook::Missing:
            return Texts::tr("no longer there (moved, renamed or deleted since)");
        case platform::FileLook::Other:
            return Texts::tr(
                "something else stands under its name now (a link, a folder "
                "or a device)");
        case platform::FileLook::Failed:
        case platform::FileLook::Regular:
            break;
    }
    // A new file may get the inode number of one just removed: no telling a
    // copy changed from one replaced when the number is the same.
    if (!(look.id == copy.id) || !(look.hash == copy.hash)) {
        return look.id.device != copy.id.device || look.id.inode != copy.id.inode
                   ? Texts::tr("another file stands under its name now")
                   : Texts::tr("changed or replaced since the gathering made it");
    }
    return QString();
}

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
        text = Texts::tr(
                   "The last gathering into %1 was taken back: %2 of the %3 copies it "
                   "had made were removed. These are no longer the copies it made and "
                   "were left as they are:")
                   .arg(folder)
                   .arg(report.removed)
                   .arg(report.copies) +
               kNewLine + lines(report.left);
    }
    if (report.folderRemoved) {
        text += kNewLine + Texts::tr(
                               "The folder, which the gathering had made, was removed "
                               "too, as it was empty again.");
    }
    return text;
}

// Removes copies all or none: each is first moved aside under a hidden name,
// and only once every one is aside are they removed. When one cannot be
// moved (a read-only or immutable file, say), those moved go back under their
// names and nothing is removed. A removal that fails once every copy is aside
// (which the same folder's rights make all but impossible) puts that copy
// back and goes on with the rest.
class Removal {
public:
    explicit Removal(const Journal& journal) : journal_(journal) {}

    // Moves each copy aside. Throws platform::PlatformError, after putting
    // back those it moved, when one cannot be moved.
    void setAside(const QList<JournalCopy>& copies) {
        for (const JournalCopy& copy : copies) {
            const QString hidden =
                QStringLiteral(".sorvind-undo-%1.part")
                    .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
            try {
                platform::renameFile(path(copy.name), path(hidden));
            } catch (const platform::PlatformError&) {
                for (const Aside& moved : std::as_const(aside_)) {
                    putBack(moved);
                }
                aside_.clear();
                throw;
            }
            aside_.append({copy, hidden});
        }
    }

    // Puts back what was moved aside but is not the copy checked: a file put
    // in its place just before it was moved. Returns a line for each.
    QStringList putBackOthers() {
        QStringList hidden;
        for (const Aside& moved : std::as_const(aside_)) {
            hidden.append(moved.hidden);
        }
        const std::vector<platform::FileLook> looks =
            hidden.isEmpty() ? std::vector<platform::FileLook>()
                             : platform::lookAt(journal_.folder, hidden, false);
        QStringList others;
        QList<Aside> kept;
        for (qsizetype i = 0; i < aside_.size(); ++i) {
            const Aside& moved = aside_.at(i);
            const platform::FileLook& look = looks.at(size_t(i));
            if (look.kind == platform::FileLook::Regular && look.id == moved.copy.id) {
                kept.append(moved);
            } else {
                putBack(moved);
                others.append(copyPath(journal_, moved.copy) + QStringLiteral(": ") +
                              Texts::tr("another file stands under its name now"));
            }
        }
        aside_ = kept;
        return others;
    }

    // Removes every copy moved aside, while it is still that file. Returns a
    // line for each that could not be removed, which is put back and added
    // to kept.
    QStringList removeAll(QList<JournalCopy>& kept) {
        QStringList failures;
        const auto keep = [&](const Aside& moved, const QString& why) {
            putBack(moved);
            failures.append(copyPath(journal_, moved.copy) + QStringLiteral(": ") + why);
            kept.append(moved.copy);
        };
        std::unique_ptr<platform::OutputFolder> folder;
        try {
            if (!aside_.isEmpty()) {
                folder = std::make_unique<platform::OutputFolder>(journal_.folder);
            }
        } catch (const platform::PlatformError& e) {
            for (const Aside& moved : std::as_const(aside_)) {
                keep(moved, e.reason());
            }
            aside_.clear();
        }
        for (const Aside& moved : std::as_const(aside_)) {
            try {
                folder->remove(moved.hidden, moved.copy.id);
                ++removed_;
            } catch (const platform::PlatformError& e) {
                keep(moved, e.reason());
            }
        }
        aside_.clear();
        return failures;
    }

    qsizetype removed() const { return removed_; }
    // "PATH stays as HIDDEN: why" for each copy that could not be put back.
    const QStringList& stuck() const { return stuck_; }

private:
    struct Aside {
        JournalCopy copy;
        QString hidden;
    };

    QString path(const QString& name) const { return QDir(journal_.folder).filePath(name); }

    void putBack(const Aside& moved) {
        try {
            platform::renameFile(path(moved.hidden), path(moved.copy.name));
        } catch (const platform::PlatformError& e) {
            stuck_.append(Texts::tr("%1 stays as %2: %3")
                              .arg(copyPath(journal_, moved.copy), moved.hidden, e.reason()));
        }
    }

    const Journal& journal_;
    QList<Aside> aside_;
    qsizetype removed_ = 0;
    QStringList stuck_;
};

// The browser and the file list, when they show the folder, show what is
// left of it: its files now, or the folder above once it is gone.
void showWhatIsLeft(const UndoReport& report, MainWindowView& view) {
    if (gatheredFolder(view.browserPath()) != report.folder) {
        return;
    }
    try {
        if (report.folderRemoved) {
            view.setBrowserPath(QFileInfo(report.folder).path());
        } else {
            view.refreshFileList();
        }
    } catch (const platform::PlatformError&) {
        // The browser stays where it is.
    }
}

}  // namespace

QString copyPath(const Journal& journal, const JournalCopy& copy) {
    return shownFolder(QDir(journal.folder).filePath(copy.name));
}

UndoCheck checkUndo(const Journal& journal, MainWindowView& view) {
    UndoCheck check;
    std::vector<platform::FileLook> looks;
    if (platform::probePath(journal.folder)) {
        QStringList names;
        names.reserve(journal.copies.size());
        for (const JournalCopy& copy : journal.copies) {
            names.append(copy.name);
        }
        view.waitFor([&] { looks = platform::lookAt(journal.folder, names); });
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

std::optional<Journal> journalToUndo(const QString& folder, platform::Dialogs& dialogs) {
    try {
        if (std::optional<Journal> journal = readJournal(folder)) {
            return journal;
        }
        const QString shown = shownFolder(gatheredFolder(folder));
        dialogs.failure(
            {Texts::tr("There is no gathering into %1 to take back.").arg(shown), QString(),
             MessageStyle::Information,
             Texts::tr("take back the last gathering into %1: there is none").arg(shown)});
    } catch (const platform::Error& e) {
        const QString shown = shownFolder(gatheredFolder(folder));
        dialogs.failure(
            {Texts::tr("The last gathering into %1 is not taken back, and nothing "
                       "was removed. %2")
                 .arg(shown, e.describe()),
             QString(),
             MessageStyle::Exclamation,
             Texts::tr("take back the last gathering into %1: %2").arg(shown, e.cause()),
             {nothingRemoved()}});
    }
    return std::nullopt;
}

QString undoQuestion(const Journal& journal) {
    // %n: "1 copy" in English too, through the plural forms of its catalog.
    return Texts::tr("Take back the last gathering into %1 (%n copies)?", nullptr,
                     static_cast<int>(journal.copies.size()))
        .arg(shownFolder(journal.folder));
}

UndoReport undo(const QString& folder, MainWindowView& view, platform::Dialogs& dialogs, bool ask) {
    // Ctrl+C, a logout or a kill while the copies are checked end the undo
    // with nothing removed.
    const platform::InterruptScope interruptible;
    UndoReport report;
    const std::optional<Journal> journal = journalToUndo(folder, dialogs);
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
        check = checkUndo(*journal, view);
    } catch (const std::exception& e) {
        // A folder that cannot be read, or memory running out.
        const auto* error = dynamic_cast<const platform::Error*>(&e);
        report.outcome = UndoReport::Outcome::Failed;
        const QString shown = shownFolder(journal->folder);
        dialogs.failure(
            {Texts::tr("The last gathering into %1 could not be checked, and nothing "
                       "was removed.")
                 .arg(shown),
             error ? error->describe() : QString::fromLocal8Bit(e.what()),
             MessageStyle::Exclamation,
             cannotCheck(shown, error ? error->cause() : QString::fromLocal8Bit(e.what())),
             {nothingRemoved()}});
        return report;
    }
    if (platform::interruption() != 0) {
        report.outcome = UndoReport::Outcome::Interrupted;
        report.signal = platform::endingSignal();
        return report;
    }

    const QString folderShown = shownFolder(journal->folder);
    if (!check.unchecked.isEmpty()) {
        report.outcome = UndoReport::Outcome::Failed;
        dialogs.failure({Texts::tr("The last gathering into %1 is not taken back, and nothing "
                                   "was removed: these of its copies could not be checked:")
                                 .arg(folderShown) +
                             kNewLine + lines(check.uncheckedWhy),
                         QString(), MessageStyle::Exclamation,
                         cannotCheck(folderShown, check.uncheckedWhy.first()),
                         check.uncheckedWhy.mid(1) + QStringList{nothingRemoved()}});
        return report;
    }

    // Every copy is checked. From here on the undo goes to its end (it is
    // quick), so that the journal ends listing what is left of the gathering.
    Removal removal(*journal);
    try {
        removal.setAside(check.removable);
    } catch (const platform::PlatformError& e) {
        report.outcome = UndoReport::Outcome::Failed;
        report.signal = platform::endingSignal();
        QStringList text{Texts::tr("The last gathering into %1 is not taken back, and nothing "
                                   "was removed: a copy could not be moved.")
                             .arg(folderShown)};
        text += removal.stuck();
        dialogs.failure(
            {text.join(kNewLine), e.describe(), MessageStyle::Exclamation,
             Texts::tr("take back the last gathering into %1: %2").arg(folderShown, e.cause()),
             removal.stuck() + QStringList{nothingRemoved()}});
        return report;
    }
    QList<JournalCopy> kept;
    report.left = check.left + removal.putBackOthers();
    report.remaining = removal.removeAll(kept) + removal.stuck();
    report.removed = removal.removed();
    if (kept.isEmpty() && journal->madeFolder &&
        platform::sourceIdOf(QFile::encodeName(journal->folder)) == journal->folderId) {
        report.folderRemoved = platform::removeEmptyFolder(journal->folder);
    }

    showWhatIsLeft(report, view);

    QString journalFailure;
    QString journalCause;
    try {
        // The history keeps the gathering: undone, or with what is left of
        // it for the next try.
        Journal rest = *journal;
        rest.copies = kept;
        rest.undone = kept.isEmpty();
        rewriteJournal(rest);
    } catch (const platform::Error& e) {
        journalFailure = e.describe();
        journalCause = e.cause();
    }
    report.signal = platform::endingSignal();

    if (kept.isEmpty() && journalFailure.isEmpty()) {
        report.outcome = UndoReport::Outcome::Undone;
        dialogs.messageBox(platform::BoxKind::Report, undoneText(report), MessageStyle::Information,
                           platform::kProgramCaption);
        return report;
    }
    report.outcome = UndoReport::Outcome::Failed;
    platform::Failure failure;
    QString& text = failure.text;
    QString& details = failure.details;
    if (kept.isEmpty()) {
        text = undoneText(report) + kNewLine +
               Texts::tr("But its journal could not be removed, so it may be offered again.");
        details = journalFailure;
        failure.cannot = Texts::tr("remove the journal of the gathering into %1: %2")
                             .arg(folderShown, journalCause);
        failure.notes = QStringList{undoneText(report),
                                    Texts::tr("The journal may offer the gathering again.")};
    } else {
        text = Texts::tr(
                   "The last gathering into %1 was taken back only in part: %2 of its "
                   "%3 copies were removed, but these could not be removed and are still "
                   "there:")
                   .arg(shownFolder(journal->folder))
                   .arg(report.removed)
                   .arg(report.copies) +
               kNewLine + lines(report.remaining) + kNewLine +
               (journalFailure.isEmpty()
                    ? Texts::tr("Its journal keeps them, so taking the gathering back "
                                "again tries them once more.")
                    : Texts::tr("Its journal could not be kept for them: %1").arg(journalFailure));
        if (!report.left.isEmpty()) {
            details = Texts::tr(
                          "Left as they are, since they are no longer the copies it "
                          "made:") +
                      kNewLine + lines(report.left);
        }
        // The command line: the first copy that stays is the reason.
        failure.cannot = Texts::tr("remove every copy of the last gathering into %1: %2")
                             .arg(folderShown, report.remaining.first());
        failure.notes = report.remaining.mid(1);
        failure.notes +=
            Texts::tr("%1 of its %n copies were removed.", nullptr, static_cast<int>(report.copies))
                .arg(report.removed);
        failure.notes +=
            journalFailure.isEmpty()
                ? Texts::tr(
                      "Its journal keeps the copies that stay, so "
                      "sorvind-cli --undo tries them once more.")
                : Texts::tr("Its journal could not be kept for them: %1").arg(journalCause);
        if (!report.left.isEmpty()) {
            failure.notes += Texts::tr(
                "Left as they are, since they are no longer the copies "
                "it made:");
            failure.notes += report.left;
        }
    }
    failure.style = MessageStyle::Exclamation;
    dialogs.failure(failure);
    return report;
}

}  // namespace core
