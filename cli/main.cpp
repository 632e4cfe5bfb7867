// sorvind-cli: the rename run without the window. It drives the same core code
// as the main window through a core::HeadlessWindow: each folder is selected as
// the Select button does, and the run, its passes, names, counters and
// messages are the window's own.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "cli/Arguments.h"
#include "cli/ConsoleDialogs.h"
#include "cli/ProgressLine.h"
#include "core/HandOffFile.h"
#include "core/HeadlessWindow.h"
#include "core/RenameRun.h"
#include "core/RunPlan.h"
#include "core/Selection.h"
#include "platform/FileOps.h"
#include "platform/OutputFolder.h"
#include "platform/PlatformError.h"
#include "platform/RecordingDesktop.h"
#include "platform/RunAside.h"
#include "version.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNothingCopied = 3;

// The run's window for the command line: the final flush is a phase of the
// progress line of its own, with what is left to write, so that a long wait
// for a slow disk is never silent.
class ConsoleWindow : public core::HeadlessWindow {
public:
    explicit ConsoleWindow(cli::ProgressLine& progress) : progress_(progress) {}

    void waitFor(const std::function<void()>& work) override {
        platform::runAside(work, [&](const std::atomic<bool>& done) {
            while (!done) {
                const qint64 left = platform::unwrittenBytes();
                progress_.say(left < 0 ? QByteArray("writing to disk")
                                       : "writing to disk: " + QByteArray::number(left >> 20) +
                                             " MiB left");
                for (int i = 0; i < 20 && !done; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
        });
    }

private:
    cli::ProgressLine& progress_;
};

int usageError(const QString& message) {
    cli::print(stderr, QStringLiteral("sorvind-cli: ") + message +
                           QStringLiteral("\nTry 'sorvind-cli --help' for more information.\n"));
    return kExitUsage;
}

int failure(const QString& message) {
    cli::print(stderr, QStringLiteral("sorvind-cli: ") + message + u'\n');
    return kExitFailed;
}

void reportUnmatched(const QStringList& maps) {
    for (const QString& map : maps) {
        cli::print(stderr, QStringLiteral("sorvind-cli: no screenshot of map %1 in the selected "
                                          "folders\n")
                               .arg(map));
    }
}

// The dry run: the run's own check pass, plan and pre-flight, printed instead
// of carried out. Nothing is made, copied or renamed, and a run that would be
// refused is refused here with the same message.
int planRun(core::Selection& selection, core::HeadlessWindow& window, const QString& handOff,
            platform::Dialogs& dialogs) {
    QStringList maps;
    try {
        maps = core::readMapList(handOff);
    } catch (const core::HandOffError& e) {
        return failure(e.message());
    }
    if (maps.isEmpty()) {
        return failure(QStringLiteral("The map list holds no names."));
    }
    if (selection.ShotCount == 0) {
        return failure(QStringLiteral("No files selected!"));
    }
    QString out = selection.OutputPath;
    if (!platform::endsWithSeparator(out)) {
        out += platform::separator();
    }

    std::optional<core::RunPlan> plan;
    try {
        plan = core::prepareRun(window, selection.DirList, out, maps,
                                platform::readFolderFacts(out, false), dialogs);
    } catch (const core::ShortNameError& e) {
        return failure(QStringLiteral("The file \"%1\" in the folder %2 is too short to hold a "
                                      "map name and number; the run would fail.")
                           .arg(e.name, e.folder));
    } catch (const platform::PlatformError& e) {
        return failure(e.describe());
    }
    if (!plan) {
        return kExitFailed;
    }
    for (const core::PlannedCopy& copy : plan->copies) {
        cli::print(stdout,
                   plan->shown(copy) + QStringLiteral(" -> ") + out + plan->name(copy) + u'\n');
    }
    reportUnmatched(core::unmatchedMaps(*plan));
    cli::print(stderr, QStringLiteral("Dry run: %1 of %2 files would be copied to %3; nothing "
                                      "was changed.\n")
                           .arg(plan->copies.size())
                           .arg(selection.ShotCount)
                           .arg(out));
    return plan->copies.isEmpty() ? kExitNothingCopied : kExitOk;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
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
            return kExitOk;
        case cli::ParsedArguments::Action::Run:
            break;
    }
    const cli::Arguments& args = parsed.arguments;

    cli::ProgressLine progress;
    ConsoleWindow window(progress);
    window.captionLimit = 0;  // one caption per file: keep none
    window.files.setPattern(args.pattern);

    // Each folder is selected as the Select button does: the browser moves
    // there and the file list's count under the filter is added.
    core::Selection selection;
    for (const QString& dir : args.dirs) {
        try {
            window.setBrowserPath(dir);
        } catch (const platform::PlatformError& e) {
            return failure(
                QStringLiteral("The folder %1 cannot be opened: %2.").arg(dir, e.reason()));
        }
        selection.select(window);
    }
    selection.OutputPath = args.output;

    // The map list reaches the run only through a hand-off file, as from the
    // map-name window; --maps writes one into a folder of its own.
    QTemporaryDir handOffDir;
    QString handOff = args.mapFile;
    if (handOff.isEmpty()) {
        if (!handOffDir.isValid()) {
            return failure(QStringLiteral("No temporary folder for the map list: %1.")
                               .arg(handOffDir.errorString()));
        }
        handOff = handOffDir.filePath(core::kHandOffFileName);
        try {
            core::writeMapList(handOff, args.maps);
        } catch (const platform::PlatformError& e) {
            return failure(e.describe());
        }
    }

    cli::ConsoleDialogs dialogs(progress);
    dialogs.numberOn = args.numberOn;
    if (args.dryRun) {
        return planRun(selection, window, handOff, dialogs);
    }

    window.onProgress = [&](float value) { progress.update(value, window.progressMax); };
    platform::RecordingDesktop desktop;  // the output folder is named in the report instead
    core::RenameRun run;
    const core::RenameRun::Outcome outcome = run.run(selection, window, dialogs, desktop, handOff);
    progress.stop();
    switch (outcome) {
        case core::RenameRun::Outcome::Completed:
            reportUnmatched(run.unmatchedMaps);
            return run.copiesMade == 0 ? kExitNothingCopied : kExitOk;
        case core::RenameRun::Outcome::Interrupted: {
            const int signal = run.interruptedBy;
            cli::print(stderr, QStringLiteral("sorvind-cli: interrupted; the copies this run had "
                                              "made were removed, and %1 is as it was.\n")
                                   .arg(selection.OutputPath));
            return 128 + signal;
        }
        default:
            return kExitFailed;
    }
}
