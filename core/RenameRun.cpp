#include "core/RenameRun.h"

#include <QFileInfo>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "core/RunPlan.h"
#include "core/ScreenshotName.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/OutputFolder.h"
#include "platform/PlatformError.h"

namespace core {

namespace {

using platform::MessageStyle;

const QString kErrorTitle = QStringLiteral("Error!");
const QString kCaption = QStringLiteral("Sorvind");

QString runErrorText() {
    return QStringList{
        QStringLiteral("An error has occurred while renaming files."),
        QStringLiteral("Please check that you have selected the correct maps and directories,"),
        QStringLiteral("that the output directory is not the same as an input directory, "
                       "and that the "),
        QStringLiteral("files are not being used by any other programs."),
    }
        .join(QStringLiteral("\r\n"));
}

QString caption(float value, qint32 shotCount) {
    // nearbyint under the default rounding mode: a half goes to the even
    // neighbour. More files than were counted (some came after their folder
    // was selected) show as 100%, not past it.
    const double shown = std::min(double(value), double(shotCount));
    const int percentage = static_cast<int>(std::nearbyint(shown / shotCount * 100.0));
    return QStringLiteral("Sorvind - Working: ") +
           (percentage >= 0 ? QStringLiteral(" ") : QString()) + QString::number(percentage) + u'%';
}

// A copy the run has made, to take back if the run cannot complete.
struct MadeCopy {
    qsizetype copy;  // index into the plan
    platform::FileId id;
};

// Takes back every copy in made and, when the run made the output folder,
// that folder once empty again. Returns a sentence on what happened, for the
// error's details.
QString takeBack(std::unique_ptr<platform::OutputFolder>& folder, const RunPlan* plan,
                 const QList<MadeCopy>& made, bool madeFolder, const QString& out) {
    QStringList kept;
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        try {
            folder->remove(plan->name(plan->copies.at(it->copy)), it->id);
        } catch (const platform::PlatformError& e) {
            kept.append(e.describe());
        }
    }
    folder.reset();
    const bool folderGone = madeFolder && platform::removeEmptyFolder(out);

    QString text;
    if (made.isEmpty()) {
        text = QStringLiteral("Nothing had been copied.");
    } else if (kept.isEmpty()) {
        text =
            made.size() == 1
                ? QStringLiteral("The one copy this run had made was removed.")
                : QStringLiteral("The %1 copies this run had made were removed.").arg(made.size());
    } else {
        text = QStringLiteral("%1 of the %2 copies this run had made could not be removed:\r\n%3")
                   .arg(kept.size())
                   .arg(made.size())
                   .arg(kept.join(QStringLiteral("\r\n")));
    }
    if (folderGone) {
        text += QStringLiteral(" The output folder, which this run had made, was removed again.");
    }
    if (kept.isEmpty()) {
        text += QStringLiteral(" The output folder is as it was before the run.");
    }
    return text;
}

}  // namespace

RenameRun::Outcome RenameRun::run(Selection& selection, MainWindowView& view,
                                  platform::Dialogs& dialogs, platform::Desktop& desktop,
                                  const QString& handOffPath) {
    copiesMade = 0;
    unmatchedMaps.clear();
    interruptedBy = 0;
    // The map list is read afresh on every run. A list that cannot be read, or
    // holds no names, leaves nothing to rename.
    try {
        MapNames = readMapList(handOffPath);
    } catch (const HandOffError& e) {
        dialogs.messageBox(e.message(), MessageStyle::Exclamation, kErrorTitle);
        return Outcome::NotStarted;
    }
    MapCounters = QList<qint32>(MapNames.size(), 0);
    if (MapNames.isEmpty()) {
        dialogs.messageBox(QStringLiteral("No map names are chosen.\r\n"
                                          "Use Set mapnames to choose the maps to rename."),
                           MessageStyle::Exclamation, kErrorTitle);
        return Outcome::NotStarted;
    }

    if (selection.ShotCount == 0) {
        dialogs.messageBox(QStringLiteral("No files selected!"), MessageStyle::Information,
                           kErrorTitle);
        return Outcome::NoFiles;
    }
    if (selection.OutputPath.isEmpty()) {
        dialogs.messageBox(QStringLiteral("Invalid output path!"), MessageStyle::Information,
                           kErrorTitle);
        return Outcome::EmptyOutputPath;
    }

    bool madeFolder = false;
    if (!platform::probePath(selection.OutputPath)) {
        try {
            platform::makeDirectory(selection.OutputPath);
            madeFolder = true;
        } catch (const platform::PlatformError& e) {
            // "File exists" alone would puzzle: say what is in the way.
            const QString why = QFileInfo::exists(selection.OutputPath)
                                    ? QStringLiteral("a file of that name is in the way")
                                    : e.reason();
            dialogs.messageBox(QStringLiteral("The output folder %1 could not be made: %2.")
                                   .arg(selection.OutputPath, why),
                               MessageStyle::Exclamation, kErrorTitle, e.describe());
            return Outcome::NotStarted;
        }
    }
    if (!platform::endsWithSeparator(selection.OutputPath)) {
        selection.OutputPath += platform::separator();
    }
    const QString& out = selection.OutputPath;
    const qint32 shotCount = selection.ShotCount;
    view.setProgressMax(static_cast<float>(shotCount));
    view.setProgressValue(0);

    // Ctrl+C, a logout or a kill during the run end it here, with its copies
    // taken back, rather than the program with half a run in the folder.
    const platform::InterruptScope interruptible;
    struct NoteInterruption {
        int& signal;
        ~NoteInterruption() { signal = platform::interruption(); }
    } const noteInterruption{interruptedBy};
    std::unique_ptr<platform::OutputFolder> folder;
    std::optional<RunPlan> plan;
    QList<MadeCopy> made;
    const auto giveUp = [&] {
        // Nothing of this run stays: neither its copies nor a folder it made.
        return takeBack(folder, plan ? &*plan : nullptr, made, madeFolder, out);
    };

    // From here on every failure ends the run with one message, after the
    // copies made so far are taken back.
    try {
        // The plan: every copy and its final name, checked against the output
        // folder (read once) and against each other before the first copy.
        plan = prepareRun(view, selection.DirList, out, MapNames,
                          platform::readFolderFacts(out, true), dialogs);
        if (!plan) {
            giveUp();
            return Outcome::NotStarted;
        }
        unmatchedMaps = core::unmatchedMaps(*plan);

        // Copy pass: each copy appears under its final name once complete.
        folder = std::make_unique<platform::OutputFolder>(out);
        MapCounters = plan->firstNumbers;
        made.reserve(plan->copies.size());
        const auto stopWhenAsked = [&] {
            if (platform::interruption() != 0) {
                throw platform::PlatformError(QStringLiteral("Rename run"), {out},
                                              QStringLiteral("Interrupted"));
            }
        };
        for (qsizetype i = 0; i < plan->copies.size(); ++i) {
            stopWhenAsked();
            const PlannedCopy& copy = plan->copies.at(i);
            made.append({i, folder->copyIn(plan->source(copy), plan->name(copy))});
            ++MapCounters[copy.map];
            copiesMade = static_cast<qint32>(made.size());
            view.setProgressValue(view.progressValue() + 1);
            view.setCaption(caption(view.progressValue(), shotCount));
        }

        // The copies are not flushed one by one; the report waits until they
        // are all on disk. A window goes on repainting meanwhile.
        view.waitFor([&] { folder->flush(); });
        stopWhenAsked();

        // Finishing pass: every copy has its final name already; the browser
        // and the file list move to the output folder to show them.
        view.setBrowserPath(out);
        view.setFileListPath(out);
        view.refreshFileList();
    } catch (const std::exception& e) {
        const QString what = [&] {
            if (const auto* p = dynamic_cast<const platform::PlatformError*>(&e)) {
                return p->describe();
            }
            if (const auto* s = dynamic_cast<const ShortNameError*>(&e)) {
                return QStringLiteral(
                           "The file \"%1\" in the folder %2 is too short to hold "
                           "a map name and number.")
                    .arg(s->name, s->folder);
            }
            return QString::fromLocal8Bit(e.what());
        }();
        const QString undone = giveUp();
        copiesMade = 0;
        if (platform::interruption() != 0) {
            return Outcome::Interrupted;
        }
        dialogs.messageBox(runErrorText(), MessageStyle::Exclamation, kErrorTitle,
                           what + QStringLiteral("\r\n\r\n") + undone);
        return Outcome::Failed;
    }

    // The run has completed: what follows changes no file.
    folder.reset();
    const QString tail = QStringLiteral(" files renamed successfully and copied to: ") + out;
    const QString report = copiesMade >= shotCount ? QString::number(copiesMade) + tail
                                                   : QString::number(copiesMade) + u'/' +
                                                         QString::number(shotCount) + tail;
    dialogs.messageBox(report, MessageStyle::Information, QStringLiteral("Operation completed!"));

    view.setProgressValue(static_cast<float>(shotCount));
    try {
        desktop.openFolder(out);
    } catch (const platform::PlatformError& e) {
        dialogs.messageBox(QStringLiteral("The copies are complete, but the output folder %1 "
                                          "could not be shown in the file browser: %2.")
                               .arg(out, e.reason()),
                           MessageStyle::Exclamation, kErrorTitle, e.describe());
    }
    view.setProgressValue(0);
    view.setCaption(kCaption);
    return Outcome::Completed;
}

}  // namespace core
