// sorvind-cli: the rename run without the window. It drives the same core code
// as the main window through a core::HeadlessWindow: each folder is selected as
// the Select button does, and the run, its passes, names, counters and
// messages are the window's own.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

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

const char* const kDescription =
    "Gathers game screenshots (map name + four digits + .bmp or .jpg, such as\n"
    "harbor0012.jpg) from the folders DIR... into the output folder and numbers\n"
    "the copies of each chosen map from 0000 again, in folder-then-file order.\n"
    "The files in DIR... are only read, never changed; the output folder is made\n"
    "when it is missing, and nothing in it is ever overwritten.";

const char* const kEpilog =
    "\nExample:\n"
    "  sorvind-cli --maps harbor,mill --output shots/all shots/day1 shots/day2\n"
    "  copies every harbor and mill shot of day1, then of day2, into shots/all as\n"
    "  harbor0000.jpg, harbor0001.jpg, ..., mill0000.bmp, ...\n"
    "\nExit codes:\n"
    "  0  the run completed (the report is printed on standard output)\n"
    "  1  the run failed or was refused, or a folder or the map file could not\n"
    "     be read; the error is printed on standard error. A run that fails\n"
    "     removes the copies it made: the output folder is left as it was.\n"
    "  2  the arguments are wrong (see above)\n"
    "  3  the run completed but copied nothing: no file matched a chosen map\n"
    "  130, 143, 129  the run was interrupted (SIGINT, SIGTERM, SIGHUP) and\n"
    "     its copies removed\n";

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

std::optional<QString> patternFor(const QString& filter) {
    if (filter == QLatin1String("both")) {
        return QStringLiteral("*.bmp;*.jpg");  // the window's start-up pattern
    }
    if (filter == QLatin1String("bmp")) {
        return QStringLiteral("*.bmp");
    }
    if (filter == QLatin1String("jpg")) {
        return QStringLiteral("*.jpg");
    }
    return std::nullopt;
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

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    const QCommandLineOption helpOption = parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption mapsOption(
        {QStringLiteral("m"), QStringLiteral("maps")},
        QStringLiteral("The maps to rename, separated by commas (may be given more than once)."),
        QStringLiteral("NAMES"));
    const QCommandLineOption mapFileOption(
        QStringLiteral("map-file"),
        QStringLiteral("Read the maps from a hand-off file as the map-name window writes it "
                       "(temp.dat: the count, then one name per line). Instead of --maps."),
        QStringLiteral("FILE"));
    const QCommandLineOption outputOption(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("The output folder (required). Made when missing; its parent must "
                       "exist."),
        QStringLiteral("OUT"));
    const QCommandLineOption filterOption(
        QStringLiteral("filter"),
        QStringLiteral("Which files to take: bmp, jpg or both (default)."), QStringLiteral("TYPE"),
        QStringLiteral("both"));
    const QCommandLineOption dryRunOption(
        {QStringLiteral("n"), QStringLiteral("dry-run")},
        QStringLiteral("Print every copy and its final name (\"DIR/harbor0003.jpg -> "
                       "OUT/harbor0000.jpg\") and change nothing: no folder is made, nothing "
                       "copied or renamed."));
    const QCommandLineOption continueOption(
        {QStringLiteral("c"), QStringLiteral("continue")},
        QStringLiteral("When the output folder already holds shots of the chosen maps, number "
                       "the new copies of each map on after the highest number there, instead "
                       "of refusing the run. Nothing in the folder is touched either way."));
    parser.addOptions(
        {mapsOption, mapFileOption, outputOption, filterOption, dryRunOption, continueOption});
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        QStringLiteral("The folders to take screenshots from, in the order to number them."),
        QStringLiteral("DIR..."));

    if (!parser.parse(QCoreApplication::arguments())) {
        return usageError(parser.errorText());
    }
    if (parser.isSet(helpOption)) {
        cli::print(stdout, parser.helpText() + QString::fromLatin1(kEpilog));
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        parser.process(QCoreApplication::arguments());  // the help with Qt's options; exits
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parser.showVersion();  // exits
    }

    const QStringList dirs = parser.positionalArguments();
    const QString output = parser.value(outputOption);
    const std::optional<QString> pattern = patternFor(parser.value(filterOption));
    QStringList maps;
    for (const QString& list : parser.values(mapsOption)) {
        maps += list.split(u',', Qt::SkipEmptyParts);
    }
    for (const QString& map : maps) {
        if (const std::optional<QString> problem = core::mapNameProblem(map)) {
            return usageError(*problem);
        }
    }
    if (dirs.isEmpty()) {
        return usageError(QStringLiteral("no folder given: name at least one DIR."));
    }
    if (output.isEmpty()) {
        return usageError(QStringLiteral("no output folder given: use --output OUT."));
    }
    if (!pattern) {
        return usageError(QStringLiteral("unknown --filter '%1': use bmp, jpg or both.")
                              .arg(parser.value(filterOption)));
    }
    if (parser.isSet(mapsOption) && parser.isSet(mapFileOption)) {
        return usageError(QStringLiteral("give the maps either with --maps or with --map-file."));
    }
    if (!parser.isSet(mapFileOption) && maps.isEmpty()) {
        return usageError(QStringLiteral("no maps given: use --maps NAMES or --map-file FILE."));
    }

    cli::ProgressLine progress;
    ConsoleWindow window(progress);
    window.captionLimit = 0;  // one caption per file: keep none
    window.files.setPattern(*pattern);

    // Each folder is selected as the Select button does: the browser moves
    // there and the file list's count under the filter is added.
    core::Selection selection;
    for (const QString& dir : dirs) {
        try {
            window.setBrowserPath(dir);
        } catch (const platform::PlatformError& e) {
            return failure(
                QStringLiteral("The folder %1 cannot be opened: %2.").arg(dir, e.reason()));
        }
        selection.select(window);
    }
    selection.OutputPath = output;

    // The map list reaches the run only through a hand-off file, as from the
    // map-name window; --maps writes one into a folder of its own.
    QTemporaryDir handOffDir;
    QString handOff = parser.value(mapFileOption);
    if (handOff.isEmpty()) {
        if (!handOffDir.isValid()) {
            return failure(QStringLiteral("No temporary folder for the map list: %1.")
                               .arg(handOffDir.errorString()));
        }
        handOff = handOffDir.filePath(core::kHandOffFileName);
        try {
            core::writeMapList(handOff, maps);
        } catch (const platform::PlatformError& e) {
            return failure(e.describe());
        }
    }

    cli::ConsoleDialogs dialogs(progress);
    dialogs.numberOn = parser.isSet(continueOption);
    if (parser.isSet(dryRunOption)) {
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
