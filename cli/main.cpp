// sorvind-cli: the gathering without the window. It drives the same core code
// as the main window through a window of its own: each folder is selected as
// the Select button does, and the gathering, its passes, names, counters and
// messages are the window's own.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "cli/Arguments.h"
#include "cli/ConsoleDesktop.h"
#include "cli/ConsoleDialogs.h"
#include "cli/ConsoleWindow.h"
#include "cli/Output.h"
#include "cli/PlanLines.h"
#include "cli/ProgressLine.h"
#include "cli/Texts.h"
#include "core/GatherAgain.h"
#include "core/GatheringMessages.h"
#include "core/GatheringPipeline.h"
#include "core/HandOffFile.h"
#include "core/Selection.h"
#include "core/UndoPipeline.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
#include "platform/ShownText.h"
#include "platform/Translations.h"
#include "version.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNothingCopied = 3;

int usageError(const QString& message) {
    cli::print(stderr, QStringLiteral("sorvind-cli: ") + message + u'\n' +
                           cli::Texts::tr("Try 'sorvind-cli --help' for more information.") +
                           u'\n');
    return kExitUsage;
}

int failure(const QString& message) {
    cli::print(stderr, QStringLiteral("sorvind-cli: ") + message + u'\n');
    return kExitFailed;
}

void reportUnmatched(const QStringList& maps) {
    // A long map list may leave thousands unmatched: one write for them all.
    cli::Printer lines(stderr);
    const QString line = QStringLiteral("sorvind-cli: ") +
                         cli::Texts::tr("no screenshot of map %1 in the selected folders") + u'\n';
    for (const QString& map : maps) {
        lines.print(line.arg(map));
    }
}

// The dry run: the gathering's own preparation, printed instead of carried out.
// Nothing is made, copied or renamed, and a gathering that would be refused is
// refused here in the same words.
int dryRun(const core::GatheringRequest& request, core::PipelineView& window,
           platform::Dialogs& dialogs) {
    const auto prepared = core::prepare(request, window, dialogs);
    if (const auto* refusal = std::get_if<core::Refusal>(&prepared)) {
        if (refusal->reason == core::Refusal::Reason::AlreadyThere) {
            cli::Printer lines(stdout);
            for (const QString& line : refusal->leftOut) {
                lines.print(line + u'\n');
            }
            lines.finish();
        }
        core::showRefusal(*refusal, dialogs);
        return refusal->reason == core::Refusal::Reason::AlreadyThere ? kExitNothingCopied
                                                                      : kExitFailed;
    }
    const core::PreparedGathering& gathering = std::get<core::PreparedGathering>(prepared);
    cli::Printer plan(stdout);
    cli::printPlan(gathering.plan, plan);
    plan.finish();
    reportUnmatched(core::unmatchedMaps(gathering.plan));
    // Counted as the gathering's report counts.
    const QString counted =
        gathering.plan.leftOut.isEmpty()
            ? cli::Texts::tr("%n of %1 files would be copied to %2", nullptr,
                             static_cast<int>(gathering.plan.copies.size()))
                  .arg(gathering.shotCount)
                  .arg(platform::shownText(gathering.out))
            : core::messages::grownReport(gathering.plan.copies.size(),
                                          core::countLeftOut(gathering.plan),
                                          platform::shownText(gathering.out), true);
    cli::print(stderr, cli::Texts::tr("Dry run: %1; nothing was changed.\n").arg(counted));
    return gathering.plan.copies.isEmpty() ? kExitNothingCopied : kExitOk;
}

// The work of one call: the folders selected, the map list handed over, the
// run or the dry run. Returns the exit code; completed tells that the
// gathering was made, whatever came after it.
int gather(const cli::Arguments& args, QTemporaryDir& handOffDir, bool& completed) {
    cli::ProgressLine progress;
    cli::ConsoleWindow window(progress);
    window.setPattern(args.pattern);

    cli::ConsoleDialogs dialogs(progress);
    dialogs.numberOn = args.numberOn;

    // Each folder is selected as the Select button does: the browser moves
    // there and the file list's count under the filter is added. A folder
    // given twice, however spelt, would gather every shot of it twice.
    core::Selection selection;
    QHash<QString, QString> givenAs;  // each selected folder -> the argument that named it
    window.readAhead(args.dirs);
    for (const QString& dir : args.dirs) {
        if (platform::interruption() != 0) {
            return kExitFailed;
        }
        if (const std::optional<QString> entry = selection.alreadySelected(dir)) {
            const QString first = givenAs.value(*entry);
            return usageError(
                first == dir
                    ? cli::Texts::tr("cannot gather from the folder %1 twice: it is given twice")
                          .arg(dir)
                    : cli::Texts::tr("cannot gather from the folder %1 twice: it is given "
                                     "already, as %2")
                          .arg(dir, first));
        }
        try {
            window.setBrowserPath(dir);
        } catch (const platform::PlatformError& e) {
            return failure(cli::Texts::tr("cannot open the folder %1: %2").arg(dir, e.reason()));
        }
        givenAs.insert(window.browserPath(), dir);
        selection.add(window.browserPath(), window, dialogs);
    }
    selection.OutputPath = args.output;

    // The map list reaches the gathering only through a hand-off file, as from the
    // map-name window; --maps writes one into a folder of its own.
    QString handOff = args.mapFile;
    if (handOff.isEmpty()) {
        if (!handOffDir.isValid()) {
            return failure(cli::Texts::tr("cannot make a temporary folder for the map list: %1")
                               .arg(handOffDir.errorString()));
        }
        handOff = handOffDir.filePath(core::kHandOffFileName);
        try {
            core::writeMapList(handOff, args.maps);
        } catch (const platform::PlatformError& e) {
            return failure(
                cli::Texts::tr("cannot write the map list %1: %2").arg(handOff, e.reason()));
        } catch (const platform::Error& e) {
            return failure(cli::Texts::tr("cannot write the map list: %1").arg(e.cause()));
        }
    }

    using Check = core::GatheringOptions::Check;
    const Check check = args.verify == cli::Arguments::Verify::On    ? Check::On
                        : args.verify == cli::Arguments::Verify::Off ? Check::Off
                                                                     : Check::Auto;
    core::GatheringRequest request = core::requestOf(
        selection, handOff, core::GatheringOptions{.dryRun = args.dryRun, .checkCopies = check});
    request.pattern = args.pattern;
    if (args.dryRun) {
        return dryRun(request, window, dialogs);
    }

    cli::ConsoleDesktop desktop;
    const core::GatheringReport report = core::gather(request, window, dialogs, desktop);
    progress.stop();
    switch (report.outcome) {
        case core::Outcome::Completed:
            completed = true;
            reportUnmatched(report.unmatchedMaps);
            if (report.copiesMade == 0) {
                return kExitNothingCopied;
            }
            // The copies stay, but the gathering cannot be undone: said above.
            return report.undoable ? kExitOk : kExitFailed;
        case core::Outcome::Interrupted: {
            const QString out = platform::endingInSeparator(selection.OutputPath);
            cli::print(stderr, QStringLiteral("sorvind-cli: ") +
                                   cli::Texts::tr("interrupted; the copies this run had made were "
                                                  "removed, and %1 is as it was.")
                                       .arg(out) +
                                   u'\n');
            for (const QString& line : core::messages::unanswered(report.unanswered)) {
                cli::print(stderr, QStringLiteral("sorvind-cli: ") + line + u'\n');
            }
            return kExitFailed;  // the caller ends the program with the signal
        }
        case core::Outcome::Refused:
            return report.refusal == core::Refusal::Reason::AlreadyThere ? kExitNothingCopied
                                                                         : kExitFailed;
        case core::Outcome::Failed:
            break;
    }
    return kExitFailed;
}

// --again: the last gathering into OUT run again, from its folders still
// there as they were, numbering on.
int gatherAgain(cli::Arguments args, QTemporaryDir& handOffDir, bool& completed) {
    const QString shown = QDir::toNativeSeparators(core::gatheredFolder(args.output));
    std::optional<core::GatheringAgain> again;
    try {
        again = core::gatheringAgain(args.output);
    } catch (const platform::Error& e) {
        return failure(cli::Texts::tr("cannot gather again into %1: %2").arg(shown, e.cause()));
    }
    if (!again) {
        return failure(cli::Texts::tr("cannot gather again into %1: no gathering there is "
                                      "recorded with its folders and maps")
                           .arg(shown));
    }
    if (!again->missing.isEmpty()) {
        cli::ProgressLine progress;
        cli::ConsoleDialogs dialogs(progress);
        if (!args.numberOn || again->folders.isEmpty()) {
            dialogs.failure(core::againRefusal(*again, true));
            return kExitFailed;
        }
        for (const QString& missing : again->missing) {
            cli::print(stderr, QStringLiteral("sorvind-cli: ") +
                                   cli::Texts::tr("%1; gathering again without it").arg(missing) +
                                   u'\n');
        }
    }
    args.dirs = again->folders;
    args.maps = again->request.maps;
    args.mapFile.clear();
    args.pattern = again->request.pattern;
    args.numberOn = true;
    return gather(args, handOffDir, completed);
}

// --history: the gatherings OUT keeps, newest first, each with how many of
// its copies are still as made and its folders.
int listHistory(const cli::Arguments& args) {
    const QString shown = QDir::toNativeSeparators(core::gatheredFolder(args.output));
    QList<core::Journal> history;
    try {
        history = core::readHistory(args.output);
    } catch (const platform::Error& e) {
        return failure(
            cli::Texts::tr("cannot list the gatherings into %1: %2").arg(shown, e.cause()));
    }
    if (history.isEmpty()) {
        return failure(
            cli::Texts::tr("cannot list the gatherings into %1: there is none").arg(shown));
    }
    cli::ProgressLine progress;
    cli::ConsoleWindow window(progress);
    window.sayWhileWaiting(cli::Texts::tr("checking the copies"));
    QStringList lines;
    for (const core::Journal& journal : history) {
        QString made;
        if (journal.undone) {
            made = cli::Texts::tr("undone");
        } else {
            QString still = QStringLiteral("?");
            try {
                still = QString::number(core::checkJournal(journal, window).removable.size());
            } catch (const platform::Error&) {
            }
            if (platform::interruption() != 0) {
                return kExitFailed;
            }
            made = cli::Texts::tr("%n copies, %1 still as made", nullptr,
                                  static_cast<int>(journal.copies.size()))
                       .arg(still);
        }
        QStringList folders;
        for (const core::RecordedFolder& folder : journal.request.folders) {
            QString name = platform::shownText(QDir::toNativeSeparators(folder.path));
            if (!QFileInfo(folder.path).isDir()) {
                name += u' ' + cli::Texts::tr("(gone)");
            } else if (!platform::stampOf(platform::pathBytes(folder.path))
                            .value_or(platform::FileStamp{})
                            .sameFile(folder.id)) {
                name += u' ' + cli::Texts::tr("(another folder now)");
            }
            folders.append(name);
        }
        const QString when =
            journal.finished.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        lines.append(folders.isEmpty() ? cli::Texts::tr("%1  %2").arg(when, made)
                                       : cli::Texts::tr("%1  %2; from %3")
                                             .arg(when, made, folders.join(QStringLiteral(", "))));
    }
    progress.stop();
    cli::Printer out(stdout);
    for (const QString& line : lines) {
        out.print(line + u'\n');
    }
    out.finish();
    return kExitOk;
}

// --undo --dry-run: what undoing the last gathering into OUT would remove,
// listed, and what it would leave, with nothing changed: the undo's own
// preparation, as the gathering's dry run is its.
int undoDryRun(const core::UndoRequest& request, core::PipelineView& window,
               platform::Dialogs& dialogs, cli::ProgressLine& progress) {
    const auto prepared = core::prepareUndo(request, window, dialogs);
    progress.stop();
    if (const auto* refusal = std::get_if<core::Refusal>(&prepared)) {
        core::showRefusal(*refusal, dialogs);
        return kExitFailed;
    }
    const core::PreparedUndo& undo = std::get<core::PreparedUndo>(prepared);
    cli::Printer removed(stdout);
    for (const core::JournalCopy& copy : undo.removable) {
        removed.print(core::copyPath(undo.journal, copy) + u'\n');
    }
    removed.finish();
    for (const QString& line : undo.left + undo.uncheckedWhy) {
        cli::print(stderr, QStringLiteral("sorvind-cli: ") +
                               cli::Texts::tr("would leave %1").arg(line) + u'\n');
    }
    cli::print(stderr, cli::Texts::tr("Dry run: %n of the %1 copies of the last gathering "
                                      "into %2 would be removed; nothing was changed.\n",
                                      nullptr, static_cast<int>(undo.removable.size()))
                           .arg(undo.journal.copies.size())
                           .arg(QDir::toNativeSeparators(undo.journal.folder)));
    if (!undo.unchecked.isEmpty()) {
        return kExitFailed;
    }
    return undo.removable.isEmpty() ? kExitNothingCopied : kExitOk;
}

// --undo: the last gathering into OUT undone, through the undo pipeline; with
// --dry-run its preparation alone; completed as for gather().
int undo(const cli::Arguments& args, bool& completed) {
    cli::ProgressLine progress;
    cli::ConsoleWindow window(progress);
    cli::ConsoleDialogs dialogs(progress);
    window.sayWhileWaiting(cli::Texts::tr("checking the copies"));
    const core::UndoRequest request{args.output};
    if (args.dryRun) {
        return undoDryRun(request, window, dialogs, progress);
    }
    const core::UndoReport report = core::undoGathering(request, window, dialogs);
    progress.stop();
    switch (report.outcome) {
        case core::Outcome::Completed:
            completed = true;
            return report.removed == 0 ? kExitNothingCopied : kExitOk;
        case core::Outcome::Interrupted:
            cli::print(stderr,
                       QStringLiteral("sorvind-cli: ") +
                           cli::Texts::tr("interrupted while checking the copies; "
                                          "nothing was removed from %1.")
                               .arg(QDir::toNativeSeparators(core::gatheredFolder(args.output))) +
                           u'\n');
            return kExitFailed;  // the caller ends the program with the signal
        case core::Outcome::Refused:
        case core::Outcome::Failed:
            break;
    }
    return kExitFailed;
}

// A report, listing or help that did not reach its reader makes a success (or
// "nothing copied") exit 1, whatever stream failed: a script must not take an
// unread answer for a read one. What the gathering did stays as it is: a completed
// run's copies are complete and every one was checked, so undoing them
// would throw away a finished gathering over a line of text; a refused or
// failed run has exited 1 already, and a usage error or an interruption keeps
// its own status.
int afterWrites(int status) {
    if (!cli::writesFailed() || (status != kExitOk && status != kExitNothingCopied)) {
        return status;
    }
    cli::print(stderr, cli::stdoutFailure());
    return kExitFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    platform::installTranslations(app);
    QCoreApplication::setApplicationName(QStringLiteral("sorvind-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SORVIND_VERSION));

    const cli::ParsedArguments parsed = cli::parseArguments(QCoreApplication::arguments());
    switch (parsed.action) {
        case cli::ParsedArguments::Action::Usage:
            return usageError(parsed.text);
        case cli::ParsedArguments::Action::HelpAll:
            cli::showHelpAll(QCoreApplication::arguments());
        case cli::ParsedArguments::Action::Help:
        case cli::ParsedArguments::Action::Version:
            cli::print(stdout, parsed.text);
            return afterWrites(kExitOk);
        case cli::ParsedArguments::Action::Run:
            break;
    }

    // From here on a signal that would end the program (Ctrl+C, Ctrl+\, a
    // logout, a kill, a timer) ends the work instead; the program then
    // cleans up after itself and ends with that signal. A write to a closed
    // pipe fails instead of ending it.
    const platform::InterruptScope interruptible;
    QTemporaryDir handOffDir;
    bool completed = false;
    const int status = parsed.arguments.undo ? undo(parsed.arguments, completed)
                       : parsed.arguments.again
                           ? gatherAgain(parsed.arguments, handOffDir, completed)
                       : parsed.arguments.history ? listHistory(parsed.arguments)
                                                  : gather(parsed.arguments, handOffDir, completed);
    // A signal once the work is done (while the journal is written, say)
    // takes nothing back: the status says what was done.
    const int signal = platform::interruption();
    if (signal != 0 && !completed) {
        handOffDir.remove();
        platform::endWithSignal(signal);
    }
    return afterWrites(status);
}
