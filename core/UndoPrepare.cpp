// core::prepareUndo: the journal read and every copy looked at, nothing changed.
#include <QDir>
#include <exception>
#include <vector>

#include "core/UndoMessages.h"
#include "core/UndoPipeline.h"
#include "platform/FileLook.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/RunAside.h"

namespace core {

namespace {

using Reason = Refusal::Reason;

// Sorts every copy of the journal as it stands now into prepared. Throws
// platform::Error when the folder cannot be read.
// Whether copy stands under the hidden name an undo cut short moved it to:
// its own name free, something at the hidden one.
bool standsAside(const Journal& journal, const JournalCopy& copy) {
    if (copy.aside.isEmpty()) {
        return false;
    }
    const QDir folder(journal.folder);
    const auto there = [&](const QString& name) {
        const QFileInfo info(folder.filePath(name));
        return info.exists() || info.isSymLink();
    };
    return !there(copy.name) && there(copy.aside);
}

void checkCopies(PreparedUndo& prepared, ProgressView& view) {
    const Journal& journal = prepared.journal;
    std::vector<platform::FileLook> looks;
    if (platform::probePath(journal.folder)) {
        // A copy an undo cut short left aside is looked at there.
        QStringList names;
        names.reserve(journal.copies.size());
        for (const JournalCopy& copy : journal.copies) {
            names.append(standsAside(journal, copy) ? copy.aside : copy.name);
        }
        // A read that does not return (a dead share) is left once the program
        // is asked to end: the copies count as not checked.
        view.waitFor([&] {
            looks = platform::unlessInterrupted([folder = journal.folder, names] {
                        return platform::lookAt(folder, names);
                    }).value_or(std::vector<platform::FileLook>());
        });
        // A copy its stamp tells is read too, for the digest it keeps once it
        // is moved aside to be removed (the move sets its last change): that
        // digest only of bytes read while it stood as stamped, after the read
        // too.
        QStringList stamped;
        std::vector<size_t> at;
        for (size_t i = 0; i < looks.size(); ++i) {
            if (!journal.copies.at(qsizetype(i)).hash &&
                looks[i].kind == platform::FileLook::Regular) {
                stamped.append(names.at(qsizetype(i)));
                at.push_back(i);
            }
        }
        std::vector<platform::FileLook> after;
        if (!stamped.isEmpty()) {
            view.waitFor([&] {
                after = platform::unlessInterrupted([folder = journal.folder, stamped] {
                            return platform::lookAt(folder, stamped, false);
                        }).value_or(std::vector<platform::FileLook>());
            });
        }
        for (size_t k = 0; k < at.size(); ++k) {
            platform::FileLook& look = looks[at[k]];
            if (k >= after.size() || after[k].kind == platform::FileLook::Failed) {
                look = k < after.size()
                           ? after[k]
                           : platform::FileLook{platform::FileLook::Failed, {}, {}, {}};
            } else if (after[k].kind != platform::FileLook::Regular || !(after[k].id == look.id)) {
                look.kind = platform::FileLook::Changed;
            }
        }
        if (looks.size() != size_t(names.size())) {
            looks.assign(size_t(names.size()),
                         platform::FileLook{platform::FileLook::Failed, {}, {}, {}});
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
            prepared.unchecked.append(copy);
            prepared.uncheckedWhy.append(path + QStringLiteral(": ") + look.reason);
        } else if (const QString why = messages::whyNotTheCopy(copy, look); !why.isEmpty()) {
            prepared.left.append(path + QStringLiteral(": ") + why);
        } else {
            JournalCopy removable = copy;
            if (!standsAside(journal, copy)) {
                removable.aside.clear();
            }
            if (!removable.hash) {
                removable.hash = look.hash;
            }
            prepared.removable.append(removable);
        }
    }
}

}  // namespace

PreparedUndo checkJournal(const Journal& journal, PipelineView& view) {
    PreparedUndo prepared;
    prepared.journal = journal;
    checkCopies(prepared, view);
    return prepared;
}

QString copyPath(const Journal& journal, const JournalCopy& copy) {
    return messages::shownFolder(platform::joined(journal.folder, copy.name));
}

std::variant<PreparedUndo, Refusal> prepareUndo(const UndoRequest& request, PipelineView& view,
                                                platform::Dialogs& dialogs) {
    PreparedUndo prepared;
    try {
        // The folder of the newest gathering, when none is asked for.
        QString folder = request.folder;
        if (folder.isEmpty()) {
            folder = lastGatheredFolder().value_or(QString());
            if (folder.isEmpty()) {
                return Refusal{Reason::NoGathering, messages::noGathering(QString())};
            }
        }
        std::optional<Journal> journal;
        try {
            journal = readJournal(folder);
        } catch (const platform::Error& e) {
            return Refusal{Reason::Journal,
                           messages::journalNotFollowed(gatheredFolder(folder), e)};
        }
        if (!journal) {
            return Refusal{Reason::NoGathering, messages::noGathering(gatheredFolder(folder))};
        }
        prepared.journal = std::move(*journal);
    } catch (const platform::Error& e) {
        // The newest journal is not to be followed.
        return Refusal{Reason::Journal, messages::journalNotFollowed(QString(), e)};
    }
    if (request.ask &&
        !dialogs.question(messages::undoQuestion(prepared.journal), platform::kProgramCaption)) {
        return Refusal{Reason::Declined};
    }
    try {
        checkCopies(prepared, view);
    } catch (const std::exception&) {
        // A folder that cannot be read, or memory running out.
        return Refusal{Reason::Check,
                       messages::notChecked(prepared.journal.folder, std::current_exception())};
    }
    // Ctrl+C, a logout or a kill while the copies are read: the looks not
    // taken are no answer.
    if (platform::interruption() != 0) {
        return Refusal{Reason::Interrupted};
    }
    return prepared;
}

}  // namespace core
