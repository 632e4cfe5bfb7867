#pragma once

#include <QString>
#include <QStringList>

// The command line of sorvind-cli: its options, their checks and its help.
namespace cli {

// What a well-formed command line asks for.
struct Arguments {
    QStringList dirs;       // the folders, in the order to number them
    QString output;         // the output folder
    QString pattern;        // the file list's pattern for --filter
    QStringList maps;       // from --maps; empty with --map-file
    QString mapFile;        // from --map-file; "" with --maps
    bool dryRun = false;    // --dry-run
    bool numberOn = false;  // --continue
    bool undo = false;      // --undo: undo the last gathering into output
    bool again = false;     // --again: the last gathering into output, again
    bool history = false;   // --history: list the gatherings into output
    // --verify, --no-verify: read each copy back from the device; by default
    // where the output folder is on a removable or network device.
    enum class Verify { Auto, On, Off };
    Verify verify = Verify::Auto;
};

struct ParsedArguments {
    enum class Action {
        Run,      // arguments holds what to do
        Help,     // text is the help to print on standard output
        Version,  // text is the version line to print on standard output
        HelpAll,  // --help-all: showHelpAll() prints the help with Qt's options
        Usage,    // the arguments are wrong; text says why
    };
    Action action = Action::Usage;
    Arguments arguments;
    QString text;
};

// Reads arguments (the program's name first, as QCoreApplication::arguments()
// gives them). Never exits and prints nothing.
ParsedArguments parseArguments(const QStringList& arguments);

// Prints the help with Qt's own options as QCommandLineParser words it, and
// ends the program.
[[noreturn]] void showHelpAll(const QStringList& arguments);

}  // namespace cli
