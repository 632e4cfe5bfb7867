// core::executeUndo and core::undoGathering: the copies still as made removed,
// all or none.
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/UndoMessages.h"
#include "core/UndoPipeline.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/FileStamps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/outputfolder/OutputFolder.h"

namespace core {

namespace {

using platform::MessageStyle;

// Removes copies all or none: each is first moved aside under a hidden name,
// and only once every one is aside are they removed. When one cannot be
// moved (a read-only or immutable file, say), those moved go back under their
// names and nothing is removed. A removal that fails once every copy is aside
// (which the same folder's rights make all but impossible) puts that copy
// back and goes on with the rest.
class Removal {
public:
    explicit Removal(const Journal& journal) : journal_(journal) {}

    // Moves each copy aside, to the hidden name the journal records for it
    // (one an undo cut short left it under already stays). Throws
    // platform::PlatformError, after putting back those it moved, when one
    // cannot be moved.
    void setAside(const QList<JournalCopy>& copies, const QSet<QString>& alreadyAside) {
        for (const JournalCopy& copy : copies) {
            const QString& hidden = copy.aside;
            try {
                if (!alreadyAside.contains(copy.name)) {
                    platform::renameFile(path(copy.name), path(hidden));
                }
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

    // Puts back what was moved aside but is no longer the copy checked, its
    // bytes read again: a file put in its place just before it was moved, or
    // the copy edited since it was checked (its size and write time kept).
    // Returns a line for each.
    QStringList putBackOthers(ProgressView& view) {
        QStringList hidden;
        for (const Aside& moved : std::as_const(aside_)) {
            hidden.append(moved.hidden);
        }
        std::vector<platform::FileLook> looks;
        if (!hidden.isEmpty()) {
            view.waitFor([&] { looks = platform::lookAt(journal_.folder, hidden); });
        }
        QStringList others;
        QList<Aside> kept;
        for (qsizetype i = 0; i < aside_.size(); ++i) {
            const Aside& moved = aside_.at(i);
            const platform::FileLook& look = looks.at(size_t(i));
            QString why = look.kind == platform::FileLook::Failed
                              ? look.reason
                              : messages::whyNotTheCopy(moved.copy, look);
            if (why.isEmpty()) {
                kept.append(moved);
            } else {
                putBack(moved);
                others.append(copyPath(journal_, moved.copy) + QStringLiteral(": ") + why);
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

    QString path(const QString& name) const { return platform::joined(journal_.folder, name); }

    void putBack(const Aside& moved) {
        try {
            platform::renameFile(path(moved.hidden), path(moved.copy.name));
        } catch (const platform::PlatformError& e) {
            stuck_.append(
                messages::copyStays(copyPath(journal_, moved.copy), moved.hidden, e.reason()));
        }
    }

    const Journal& journal_;
    QList<Aside> aside_;
    qsizetype removed_ = 0;
    QStringList stuck_;
};

// The browser and the file list, when they show the folder, show what is
// left of it: its files now, or the folder above once it is gone.
void showWhatIsLeft(const UndoReport& report, FolderView& view) {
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

UndoReport executeUndo(const PreparedUndo& undo, PipelineView& view, platform::Dialogs& dialogs) {
    const Journal& journal = undo.journal;
    UndoReport report;
    report.folder = journal.folder;
    report.copies = journal.copies.size();
    if (!undo.unchecked.isEmpty()) {
        report.outcome = Outcome::Failed;
        dialogs.failure(messages::copiesNotChecked(journal.folder, undo.uncheckedWhy));
        return report;
    }

    // Every copy is checked. From here on the undo goes to its end (it is
    // quick), so that the journal ends listing what is left of the gathering.
    // Where each copy goes aside is written down before it goes, so that an
    // undo cut short (a kill, a crash) leaves nothing the next one cannot find.
    QList<JournalCopy> toRemove = undo.removable;
    QSet<QString> alreadyAside;
    Journal recorded = journal;
    for (JournalCopy& copy : toRemove) {
        if (copy.aside.isEmpty()) {
            copy.aside = platform::hiddenName("undo");
        } else {
            alreadyAside.insert(copy.name);
        }
        for (JournalCopy& listed : recorded.copies) {
            if (listed.name == copy.name) {
                listed.aside = copy.aside;
                // Its digest, read while its stamp told it unchanged: the
                // move aside sets its last change.
                listed.hash = copy.hash;
            }
        }
    }
    try {
        if (!toRemove.isEmpty()) {
            rewriteJournal(recorded);
        }
    } catch (const platform::Error& e) {
        report.outcome = Outcome::Failed;
        report.signal = platform::endingSignal();
        dialogs.failure(messages::asideNotRecorded(journal.folder, e));
        return report;
    }
    Removal removal(journal);
    try {
        removal.setAside(toRemove, alreadyAside);
    } catch (const platform::PlatformError& e) {
        // Every copy is back under its name: the journal as it was.
        try {
            rewriteJournal(journal);
        } catch (const platform::Error&) {
            // The next undo finds each copy under its name all the same.
        }
        report.outcome = Outcome::Failed;
        report.signal = platform::endingSignal();
        dialogs.failure(messages::copyNotMoved(journal.folder, e, removal.stuck()));
        return report;
    }
    QList<JournalCopy> kept;
    report.left = undo.left + removal.putBackOthers(view);
    report.remaining = removal.removeAll(kept) + removal.stuck();
    report.removed = removal.removed();
    if (kept.isEmpty() && journal.madeFolder &&
        platform::stampOf(platform::pathBytes(journal.folder))
            .value_or(platform::FileStamp{})
            .sameFile(journal.folderId)) {
        report.folderRemoved = platform::removeEmptyFolder(journal.folder);
    }

    showWhatIsLeft(report, view);

    std::exception_ptr journalError;
    try {
        // The history keeps the gathering: undone, or with what is left of
        // it for the next try, each copy under its own name again.
        Journal rest = journal;
        rest.copies = kept;
        for (JournalCopy& copy : rest.copies) {
            copy.aside.clear();
        }
        rest.undone = kept.isEmpty();
        rewriteJournal(rest);
    } catch (const std::exception&) {
        journalError = std::current_exception();
    }
    report.signal = platform::endingSignal();

    if (kept.isEmpty() && !journalError) {
        report.outcome = Outcome::Completed;
        dialogs.messageBox(platform::BoxKind::Report, messages::undoneText(report),
                           MessageStyle::Information, platform::kProgramCaption);
        return report;
    }
    report.outcome = Outcome::Failed;
    dialogs.failure(kept.isEmpty() ? messages::journalNotRetired(report, journalError)
                                   : messages::undoneInPart(report, journalError));
    return report;
}

UndoReport undoGathering(const UndoRequest& request, PipelineView& view,
                         platform::Dialogs& dialogs) {
    // Ctrl+C, a logout or a kill while the copies are checked end the undo
    // with nothing removed.
    const platform::InterruptScope interruptible;
    auto prepared = prepareUndo(request, view, dialogs);
    UndoReport report;
    if (auto* refusal = std::get_if<Refusal>(&prepared)) {
        showRefusal(*refusal, dialogs);
        report.outcome = refusal->reason == Refusal::Reason::Interrupted ? Outcome::Interrupted
                                                                         : Outcome::Refused;
        report.refusal = refusal->reason;
    } else {
        report = executeUndo(std::get<PreparedUndo>(prepared), view, dialogs);
    }
    report.signal = platform::endingSignal();
    return report;
}

}  // namespace core
