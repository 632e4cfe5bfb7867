/*
 * Turns the command line of sorvind-cli into a ParsedArguments value: a run to carry out, a text
 * to print, or a usage message. parseArguments builds an Options, which holds the Qt parser and
 * the options registered with it, lets it parse, and answers help and version requests first. A
 * line with --undo, --again or --history then goes to outputArguments, which takes one folder and
 * few other options; any other line is checked as a fresh gathering. Both ways share
 * readRunSwitches, and report a wrong line through usage. Only showHelpAll prints and ends the
 * program.
 */
#include "cli/Arguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <optional>

#include "cli/Texts.h"
#include "core/FilePatterns.h"
#include "core/HandOffNames.h"

namespace cli {

namespace {

// A path as the system writes it, however it was typed: on Windows with
// backslashes (C:/shots and C:\shots are one folder), so that every path in a
// message reads one way. Elsewhere as given.
QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Where each window keeps its hand-off file, as --help names it: in Sorvind's
// runtime folder (platform::runtimeFolder), which is the temporary folder on
// Windows.
#ifdef Q_OS_WIN
const char kHandOffPlace[] = "%TEMP%\\sorvind\\window-PID-XXXXXXXX\\temp.dat";
#else
// Either form must stay plain Latin-1, because it is put into the --map-file help through
// QLatin1String.
const char kHandOffPlace[] = "$XDG_RUNTIME_DIR/sorvind/window-PID-XXXXXXXX/temp.dat";
#endif

// The list is taken by value, so the loop changes a copy and the caller's list stays as it was.
QStringList nativePaths(QStringList paths) {
    for (QString& path : paths) {
        path = nativePath(path);
    }
    return paths;
}

// QT_TRANSLATE_NOOP only marks the text for the translation tools. The lookup happens when
// Texts::tr gets the pointer in the Options constructor, so the language is the one in force at
// that moment.
const char* const kDescription = QT_TRANSLATE_NOOP(
    "cli",
    "Gathers game screenshots (map name + four digits + .bmp or .jpg, such as\n"
    "harbor0012.jpg) from the folders DIR... into the output folder and numbers\n"
    "the copies of each chosen map from 0000 again, in folder-then-file order.\n"
    "The files in DIR... are only read, never changed; the output folder is made\n"
    "when it is missing, and nothing in it is ever overwritten.");

// QCommandLineParser has no place for text after the option list, so parseArguments appends this
// to helpText() itself. The output of --help-all comes straight from the parser and therefore
// lacks it. Marked for translation like kDescription.
const char* const kEpilog = QT_TRANSLATE_NOOP(
    "cli",
    "\nExample:\n"
    "  sorvind-cli --maps harbor,mill --output shots/all shots/day1 shots/day2\n"
    "  copies every harbor and mill shot of day1, then of day2, into shots/all as\n"
    "  harbor0000.jpg, harbor0001.jpg, ..., mill0000.bmp, ...\n"
    "  sorvind-cli --again shots/all\n"
    "  next month: the same folders and maps again, only the new shots copied\n"
    "  sorvind-cli --history shots/all\n"
    "  lists the gatherings into shots/all, newest first\n"
    "  sorvind-cli --undo shots/all\n"
    "  takes the newest back; again, the one before it\n"
    "\nExit codes:\n"
    "  0  the run completed (the report is printed on standard output); with\n"
    "     --undo, the last gathering was taken back\n"
    "  1  the run failed or was refused, or a folder or the map file could not\n"
    "     be read; the error is printed on standard error. A run that fails\n"
    "     removes the copies it made: the output folder is left as it was.\n"
    "     Also when standard output or standard error could not be written,\n"
    "     or the journal that lets --undo take the run back could not be\n"
    "     written; a completed run then keeps its copies. With --undo: there\n"
    "     is no gathering to take back, its journal is not followed, or a copy\n"
    "     could not be checked or removed (it stays, and the journal keeps it)\n"
    "  2  the arguments are wrong (see above), or a folder is given twice\n"
    "  3  the run completed but copied nothing: no file matched a chosen map,\n"
    "     or every chosen shot is in the output folder already; with --undo,\n"
    "     nothing was removed: no copy is still as it was made\n"
    "  128 + a signal's number (130 for Ctrl+C, 143 for kill, 129 for a logout)\n"
    "     the program was asked to end: the copies of the run are removed, then\n"
    "     the program ends by that signal; one it was started with ignored (nohup)\n"
    "     stays ignored; --undo removes nothing when the signal comes while it\n"
    "     checks the copies\n");

// The example paths of the help (shots/all, DIR/harbor0003.jpg ...) as the
// system writes paths, in whichever language the text came: shots\all on
// Windows.
QString examplesInNativeForm(QString text) {
#ifdef Q_OS_WIN
    // Only a slash right after one of these three names is changed, wherever it occurs:
    // "shots/day1 shots/day2" becomes "shots\day1 shots\day2". An example with another folder name
    // keeps its slash unless that name is added here.
    for (const char* folder : {"shots/", "DIR/", "OUT/"}) {
        QString native = QString::fromLatin1(folder);
        native.back() = u'\\';
        text.replace(QLatin1String(folder), native);
    }
#endif
    return text;
}

// Gives the file pattern for a --filter value, or nothing for an unknown one. The comparison is
// case-sensitive, so "BMP" is unknown.
std::optional<QString> patternFor(const QString& filter) {
    if (filter == QLatin1String("both")) {
        return core::kBothTypesPattern;  // the window's start-up pattern
    }
    if (filter == QLatin1String("bmp")) {
        return core::kBmpPattern;
    }
    if (filter == QLatin1String("jpg")) {
        return core::kJpgPattern;
    }
    return std::nullopt;
}

// Wraps a message as a refused command line. The arguments member keeps its defaults and means
// nothing in this result.
ParsedArguments usage(const QString& why) {
    ParsedArguments parsed;
    parsed.action = ParsedArguments::Action::Usage;
    parsed.text = why;
    return parsed;
}

// The parser with the program's options.
struct Options {
    // The members below are initialised first, in the order they are declared; the constructor
    // body then registers the finished options with the parser.
    Options();

    // Must stay the first member: the initialisers of help and version call into it, and members
    // are built in declaration order.
    QCommandLineParser parser;
    // addHelpOption() registers --help-all as well, but returns only the --help option. That is
    // why parseArguments asks for help-all by its name.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption maps{
        {QStringLiteral("m"), QStringLiteral("maps")},
        Texts::tr("The maps to rename, separated by commas (may be given more than once)."),
        QStringLiteral("NAMES")};
    // Only the name of the file is taken here; it is not opened while the command line is parsed,
    // so the names in it are not checked at this stage.
    const QCommandLineOption mapFile{
        QStringLiteral("map-file"),
        Texts::tr("Read the maps from a hand-off file as the map-name window writes it "
                  "(temp.dat: the count, then one name per line). Instead of --maps. "
                  "Each open window keeps its list in %1, where PID is the window's "
                  "process id.")
            .arg(QLatin1String(kHandOffPlace)),
        QStringLiteral("FILE")};
    const QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")},
        Texts::tr("The output folder (required). Made when missing; its parent must "
                  "exist."),
        QStringLiteral("OUT")};
    // With "both" as the default, value() gives a valid type when the option is left out, while
    // isSet() still tells whether the user typed it. outputArguments relies on that difference to
    // refuse only a typed --filter.
    const QCommandLineOption filter{QStringLiteral("filter"),
                                    Texts::tr("Which files to take: bmp, jpg or both (default)."),
                                    QStringLiteral("TYPE"), QStringLiteral("both")};
    // The example paths are converted after the translation, so the lookup still sees the source
    // text and a translated help gets native paths too.
    const QCommandLineOption dryRun{
        {QStringLiteral("n"), QStringLiteral("dry-run")},
        examplesInNativeForm(
            Texts::tr("Print every copy and its final name (\"DIR/harbor0003.jpg -> "
                      "OUT/harbor0000.jpg\"), and every shot left out with the copy it "
                      "matches, and change nothing: no folder is made, nothing copied or "
                      "renamed."))};
    // Has no value name, so for the parser it is a plain switch: in "--undo OUT" the folder
    // arrives as a positional argument. --again and --history work the same way.
    const QCommandLineOption undo{
        QStringLiteral("undo"),
        Texts::tr("Take back the last gathering into the output folder (sorvind-cli --undo "
                  "OUT): remove each copy it made that is still exactly as it was made, and "
                  "the folder when the gathering made it and it is empty again. A copy "
                  "changed, moved or replaced since is named and left as it is. With "
                  "--dry-run, list what would be removed.")};
    const QCommandLineOption again{
        QStringLiteral("again"),
        Texts::tr("Gather again into the output folder (sorvind-cli --again OUT): the last "
                  "gathering there, from the same folders, with the same maps and file types, "
                  "numbering on, so that only what is new is copied. A folder that is gone or "
                  "is another folder now is named, and nothing is gathered, unless --continue "
                  "goes on without it. With --dry-run, print the plan.")};
    const QCommandLineOption history{
        QStringLiteral("history"),
        Texts::tr("List the gatherings the output folder keeps (sorvind-cli --history OUT), "
                  "newest first: when, how many copies and how many of them are still as "
                  "they were made, and from which folders. --undo takes them back in that "
                  "order.")};
    const QCommandLineOption numberOn{
        {QStringLiteral("c"), QStringLiteral("continue")},
        Texts::tr("When the output folder already holds shots of the chosen maps, leave "
                  "out those whose bytes it holds already (and those a copy from an "
                  "earlier DIR makes) and number the others of each map on after the "
                  "highest number there, instead of refusing the run. Nothing in the "
                  "folder is touched either way.")};
    const QCommandLineOption verify{
        QStringLiteral("verify"),
        Texts::tr("After the copies are on the disk, read each one back from the device (not "
                  "from the system's cache) and compare it with its source; a copy that reads "
                  "back otherwise fails the run, and every copy is taken back. The default "
                  "where the output folder is on a removable or network device (a USB stick, "
                  "an SD card, a share).")};
    const QCommandLineOption noVerify{
        QStringLiteral("no-verify"),
        Texts::tr("Do not read the copies back, even on a removable or network device.")};
};

Options::Options() {
    parser.setApplicationDescription(Texts::tr(kDescription));
    // Each option member except help and version, which registered themselves, has to be in this
    // list; one left out would be unknown to the parser, and typing it would be an error.
    parser.addOptions(
        {maps, mapFile, output, filter, dryRun, numberOn, verify, noVerify, again, undo, history});
    // This feeds the help text only. The parser does not enforce a number of folders, so
    // parseArguments and outputArguments count them themselves.
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        Texts::tr("The folders to take screenshots from, in the order to number them; "
                  "each once."),
        QStringLiteral("DIR..."));
}

// --dry-run, --continue and --verify or --no-verify into args; false when
// both of the last two are given.
bool readRunSwitches(const QCommandLineParser& parser, const Options& options, Arguments& args) {
    args.dryRun = parser.isSet(options.dryRun);
    args.numberOn = parser.isSet(options.numberOn);
    if (parser.isSet(options.verify) && parser.isSet(options.noVerify)) {
        return false;
    }
    // With neither switch given the choice stays Auto. Both given was refused above, so the order
    // of these tests does not matter.
    args.verify = parser.isSet(options.verify)     ? Arguments::Verify::On
                  : parser.isSet(options.noVerify) ? Arguments::Verify::Off
                                                   : Arguments::Verify::Auto;
    return true;
}

// --undo OUT, --again OUT or --history OUT (or with --output OUT): the
// output folder alone, and of the other options those allowed.
ParsedArguments outputArguments(const QCommandLineParser& parser, const Options& options,
                                const QCommandLineOption& what,
                                const QList<const QCommandLineOption*>& allowed) {
    // The long name stands last in each option's list of names: {"n", "dry-run"} gives "dry-run",
    // so messages show the long form whichever one was typed.
    const QString name = what.names().constLast();
    // --output is not in this list because it may carry the folder itself. A new option must be
    // added here, or these three forms will accept it silently.
    for (const QCommandLineOption* other :
         {&options.maps, &options.mapFile, &options.filter, &options.numberOn, &options.verify,
          &options.noVerify, &options.dryRun, &options.again, &options.undo, &options.history}) {
        // Options are compared by address, so what and the entries of allowed must be members of
        // this same options object, not copies. For example, --undo with --again stops here with
        // "--undo takes the output folder alone (and --dry-run), not --again."
        if (other != &what && parser.isSet(*other) && !allowed.contains(other)) {
            QStringList words;
            for (const QCommandLineOption* option : allowed) {
                words.append(QStringLiteral("--") + option->names().constLast());
            }
            const QString given = other->names().constLast();
            return usage(
                words.isEmpty()
                    ? Texts::tr("--%1 takes the output folder alone, not --%2.").arg(name, given)
                    : Texts::tr("--%1 takes the output folder alone (and %2), not --%3.")
                          .arg(name, words.join(QStringLiteral(", ")), given));
        }
    }
    // A folder from --output joins the positional ones, so the size check covers both spellings:
    // "--undo --output A" gives one folder and passes, "--undo --output A B" gives two and is
    // refused.
    QStringList folders = parser.positionalArguments();
    if (parser.isSet(options.output)) {
        folders.prepend(parser.value(options.output));
    }
    if (folders.size() != 1 || folders.first().isEmpty()) {
        return usage(Texts::tr("--%1 takes one output folder: sorvind-cli --%1 OUT.").arg(name));
    }
    ParsedArguments parsed;
    parsed.action = ParsedArguments::Action::Run;
    Arguments& args = parsed.arguments;
    // Address comparison again, so exactly one of the three flags is set. The folders, maps and
    // pattern of the result stay empty in this form.
    args.undo = &what == &options.undo;
    args.again = &what == &options.again;
    args.history = &what == &options.history;
    args.output = nativePath(folders.first());
    // Can fail only for --again; for --undo and --history the loop above has already refused both
    // verify switches.
    if (!readRunSwitches(parser, options, args)) {
        return usage(Texts::tr("give either --verify or --no-verify."));
    }
    return parsed;
}

}  // namespace

// Uses parse(), not process(), because process() would print and exit by itself on an error or a
// help request. The order of the checks below decides which message a line with several mistakes
// gets.
ParsedArguments parseArguments(const QStringList& arguments) {
    Options options;
    QCommandLineParser& parser = options.parser;
    if (!parser.parse(arguments)) {
        return usage(parser.errorText());
    }
    ParsedArguments parsed;
    // Help and version come before the checks for folders and maps, so "sorvind-cli --help" works
    // with nothing else on the line.
    if (parser.isSet(options.help)) {
        parsed.action = ParsedArguments::Action::Help;
        parsed.text = parser.helpText() + examplesInNativeForm(Texts::tr(kEpilog));
        return parsed;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        parsed.action = ParsedArguments::Action::HelpAll;
        return parsed;
    }
    if (parser.isSet(options.version)) {
        // As QCommandLineParser::showVersion() words it.
        parsed.action = ParsedArguments::Action::Version;
        parsed.text = QCoreApplication::applicationName() + u' ' +
                      QCoreApplication::applicationVersion() + u'\n';
        return parsed;
    }

    // Tested before the ordinary checks, which would demand a DIR and maps that these forms do not
    // take.
    if (parser.isSet(options.undo)) {
        return outputArguments(parser, options, options.undo, {&options.dryRun});
    }
    if (parser.isSet(options.again)) {
        return outputArguments(
            parser, options, options.again,
            {&options.dryRun, &options.numberOn, &options.verify, &options.noVerify});
    }
    if (parser.isSet(options.history)) {
        return outputArguments(parser, options, options.history, {});
    }
    Arguments& args = parsed.arguments;
    args.dirs = nativePaths(parser.positionalArguments());
    args.output = nativePath(parser.value(options.output));
    args.mapFile = nativePath(parser.value(options.mapFile));
    if (!readRunSwitches(parser, options, args)) {
        return usage(Texts::tr("give either --verify or --no-verify."));
    }
    // An unknown type is only noted here and reported further down, after a missing folder or
    // output.
    const std::optional<QString> pattern = patternFor(parser.value(options.filter));
    // Lists add up in the order typed: "--maps harbor,mill -m dock" gives harbor, mill, dock.
    // Empty parts are dropped, so "--maps ," leaves no names and is refused below. Spaces around a
    // comma are kept as part of the name.
    for (const QString& list : parser.values(options.maps)) {
        args.maps += list.split(u',', Qt::SkipEmptyParts);
    }
    for (const QString& map : args.maps) {
        if (const std::optional<QString> problem = core::mapNameProblem(map)) {
            return usage(*problem);
        }
    }
    if (args.dirs.isEmpty()) {
        return usage(Texts::tr("no folder given: name at least one DIR."));
    }
    if (args.output.isEmpty()) {
        return usage(Texts::tr("no output folder given: use --output OUT."));
    }
    if (!pattern) {
        return usage(Texts::tr("unknown --filter '%1': use bmp, jpg or both.")
                         .arg(parser.value(options.filter)));
    }
    // Asks whether --maps was typed, not whether it gave names, so even "--maps ," together with
    // --map-file is refused.
    if (parser.isSet(options.maps) && parser.isSet(options.mapFile)) {
        return usage(Texts::tr("give the maps either with --maps or with --map-file."));
    }
    if (!parser.isSet(options.mapFile) && args.maps.isEmpty()) {
        return usage(Texts::tr("no maps given: use --maps NAMES or --map-file FILE."));
    }
    // Reading the optional is valid only after the test for an unknown --filter above.
    args.pattern = *pattern;
    parsed.action = ParsedArguments::Action::Run;
    return parsed;
}

void showHelpAll(const QStringList& arguments) {
    // A fresh parser is needed because the one in parseArguments ended with that call. The
    // arguments must be the same ones that gave Action::HelpAll, since process() acts on what it
    // finds in them.
    Options options;
    options.parser.process(arguments);  // --help-all: prints the help and exits
    // Keeps the [[noreturn]] promise of the declaration, as process() is not itself declared that
    // way.
    std::exit(0);                       // not reached
}

}  // namespace cli
