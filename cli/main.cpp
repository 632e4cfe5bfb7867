// sorvind-cli: the rename run without the window. It drives the same core code
// as the main window through a core::HeadlessWindow: each folder is selected as
// the Select button does, and the run, its passes, names, counters and
// messages are the window's own.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "cli/ConsoleDialogs.h"
#include "cli/ProgressLine.h"
#include "core/CopyPass.h"
#include "core/HandOffFile.h"
#include "core/HeadlessWindow.h"
#include "core/RenameRun.h"
#include "core/Selection.h"
#include "platform/FileOps.h"
#include "platform/PlatformError.h"
#include "platform/RecordingDesktop.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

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
    "  1  the run failed, or a folder or the map file could not be read; the\n"
    "     error is printed on standard error. Files already copied stay in the\n"
    "     output folder as the failure left them.\n"
    "  2  the arguments are wrong (see above)\n";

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

// The dry run: the run's own check pass and copy pass, with a copy that only
// prints what it would do. Nothing is made, copied or renamed.
int planRun(core::Selection& selection, core::HeadlessWindow& window, const QString& handOff) {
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

    QList<qint32> counters(maps.size(), 0);
    qint64 copies = 0;
    try {
        core::checkPass(window, selection.DirList, out);
        core::copyPass(
            window, selection.DirList, out, maps, counters, [&](const core::CopyStep& step) {
                cli::print(stdout, step.source + QStringLiteral(" -> ") + step.final + u'\n');
                ++copies;
            });
    } catch (const core::ShortNameError& e) {
        return failure(QStringLiteral("The file \"%1\" in the folder %2 is too short to hold a "
                                      "map name and number; the run would fail.")
                           .arg(e.name, e.folder));
    } catch (const platform::PlatformError& e) {
        return failure(e.describe());
    }

    cli::print(stderr, QStringLiteral("Dry run: %1 of %2 files would be copied to %3; nothing "
                                      "was changed.\n")
                           .arg(copies)
                           .arg(selection.ShotCount)
                           .arg(out));
    if (platform::probePath(out) &&
        !QDir(out).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        cli::print(stderr, QStringLiteral("Note: %1 already holds files; a copy or rename onto "
                                          "one of their names would make the run fail.\n")
                               .arg(out));
    }
    return kExitOk;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sorvind-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.5"));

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
    parser.addOptions({mapsOption, mapFileOption, outputOption, filterOption, dryRunOption});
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

    core::HeadlessWindow window;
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

    if (parser.isSet(dryRunOption)) {
        return planRun(selection, window, handOff);
    }

    cli::ProgressLine progress;
    window.onProgress = [&](float value) { progress.update(value, window.progressMax); };
    cli::ConsoleDialogs dialogs(progress);
    platform::RecordingDesktop desktop;  // the output folder is named in the report instead
    core::RenameRun run;
    const core::RenameRun::Outcome outcome = run.run(selection, window, dialogs, desktop, handOff);
    progress.stop();
    return outcome == core::RenameRun::Outcome::Completed ? kExitOk : kExitFailed;
}
