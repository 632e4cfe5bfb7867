// sorvind-cli: the rename run without the window. It drives the same core code
// as the main window through a window of its own: each folder is selected as
// the Select button does, and the run, its passes, names, counters and
// messages are the window's own.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "cli/Arguments.h"
#include "cli/ConsoleDesktop.h"
#include "cli/ConsoleDialogs.h"
#include "cli/ConsoleWindow.h"
#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "cli/Texts.h"
#include "core/HandOffFile.h"
#include "core/RunPipeline.h"
#include "core/Selection.h"
#include "platform/FileOps.h"
#include "platform/Interrupt.h"
#include "platform/PlatformError.h"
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
    for (const QString& map : maps) {
        cli::print(stderr,
                   QStringLiteral("sorvind-cli: ") +
                       cli::Texts::tr("no screenshot of map %1 in the selected folders").arg(map) +
                       u'\n');
    }
}

// The dry run: the run's own preparation, printed instead of carried out.
// Nothing is made, copied or renamed, and a run that would be refused is
// refused here in the same words.
int dryRun(const core::RunRequest& request, core::MainWindowView& window,
           platform::Dialogs& dialogs) {
    const auto prepared = core::prepare(request, window, dialogs);
    if (const auto* refusal = std::get_if<core::Refusal>(&prepared)) {
        core::showRefusal(*refusal, dialogs);
        return kExitFailed;
    }
    const core::PreparedRun& run = std::get<core::PreparedRun>(prepared);
    cli::Printer plan(stdout);
    for (const core::PlannedCopy& copy : run.plan.copies) {
        plan.print(run.plan.shown(copy) + QStringLiteral(" -> ") + run.out + run.plan.name(copy) +
                   u'\n');
    }
    plan.finish();
    reportUnmatched(core::unmatchedMaps(run.plan));
    cli::print(stderr, cli::Texts::tr("Dry run: %1 of %2 files would be copied to %3; nothing "
                                      "was changed.\n")
                           .arg(run.plan.copies.size())
                           .arg(request.shotCount)
                           .arg(run.out));
    return run.plan.copies.isEmpty() ? kExitNothingCopied : kExitOk;
}

// The work of one call: the folders selected, the map list handed over, the
// run or the dry run. Returns the exit code.
int gather(const cli::Arguments& args, QTemporaryDir& handOffDir) {
    cli::ProgressLine progress;
    cli::ConsoleWindow window(progress);
    window.setPattern(args.pattern);

    // Each folder is selected as the Select button does: the browser moves
    // there and the file list's count under the filter is added.
    core::Selection selection;
    for (const QString& dir : args.dirs) {
        if (platform::interruption() != 0) {
            return kExitFailed;
        }
        try {
            window.setBrowserPath(dir);
        } catch (const platform::PlatformError& e) {
            return failure(cli::Texts::tr("cannot open the folder %1: %2").arg(dir, e.reason()));
        }
        selection.select(window);
    }
    selection.OutputPath = args.output;

    // The map list reaches the run only through a hand-off file, as from the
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

    cli::ConsoleDialogs dialogs(progress);
    dialogs.numberOn = args.numberOn;
    const core::RunRequest request =
        core::requestOf(selection, handOff, core::RunOptions{.dryRun = args.dryRun});
    if (args.dryRun) {
        return dryRun(request, window, dialogs);
    }

    cli::ConsoleDesktop desktop;
    const core::RunReport report = core::run(request, window, dialogs, desktop);
    progress.stop();
    switch (report.outcome) {
        case core::RunReport::Outcome::Completed:
            reportUnmatched(report.unmatchedMaps);
            return report.copiesMade == 0 ? kExitNothingCopied : kExitOk;
        case core::RunReport::Outcome::Interrupted: {
            QString out = selection.OutputPath;
            if (!platform::endsWithSeparator(out)) {
                out += platform::separator();
            }
            cli::print(stderr, QStringLiteral("sorvind-cli: ") +
                                   cli::Texts::tr("interrupted; the copies this run had made were "
                                                  "removed, and %1 is as it was.")
                                       .arg(out) +
                                   u'\n');
            return kExitFailed;  // the caller ends the program with the signal
        }
        case core::RunReport::Outcome::Refused:
        case core::RunReport::Outcome::Failed:
            break;
    }
    return kExitFailed;
}

// A report, listing or help that did not reach its reader makes a success (or
// "nothing copied") exit 1, whatever stream failed: a script must not take an
// unread answer for a read one. What the run did stays as it is: a completed
// run's copies are complete and every one was checked, so taking them back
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
    const int status = gather(parsed.arguments, handOffDir);
    if (const int signal = platform::interruption()) {
        handOffDir.remove();
        platform::endWithSignal(signal);
    }
    return afterWrites(status);
}
