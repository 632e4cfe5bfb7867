#include "platform/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "platform/Display.h"
#include "platform/Texts.h"
#include "platform/Translations.h"

namespace platform {

namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;

void printError(const QString& program, const QString& text) {
    std::fputs(qPrintable(QFileInfo(program).fileName() + QStringLiteral(": ") + text + u'\n'),
               stderr);
    std::fflush(stderr);
}

// Qt's GUI start looks into the runtime folder (XDG_RUNTIME_DIR) for a
// sandbox's marker file; where none is set it warns and makes
// runtime-<user> in the temporary folder, which stays. A program that only
// answers its command line gives it a folder of its own instead, removed
// when the program ends (std::exit, which QCommandLineParser calls, runs
// the destructors of statics).
void lendRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    static QTemporaryDir runtime;  // made open to this user alone
    if (runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
}

}  // namespace

QString answerTextOptionsWithoutDisplay(int argc, char* argv[]) {
    const QStringList arguments = argumentsOf(argc, argv);
    const QString noDisplay = whyNoDisplay(arguments, QProcessEnvironment::systemEnvironment());
    QCommandLineParser parser;
    // Qt's own options are single words after one dash (-reverse), never
    // letters run together: read as such, -reverse is no -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.parse(arguments);  // Qt's own options are unknown here: ignored
    const bool namesPlatform = arguments.contains(QLatin1String("-platform")) ||
                               arguments.contains(QLatin1String("--platform"));
    if (!noDisplay.isEmpty() && namesPlatform) {
        // Qt would take the platform asked for and abort without its display.
        // Said in the user's language by an application without a window.
        QCoreApplication answering(argc, argv);
        installTranslations(answering);
        printError(arguments.value(0),
                   whyNoDisplay(arguments, QProcessEnvironment::systemEnvironment()));
        std::exit(kExitNoDisplay);
    }
    if (!noDisplay.isEmpty() || parser.isSet(QStringLiteral("help")) ||
        parser.isSet(QStringLiteral("help-all")) || parser.isSet(QStringLiteral("version"))) {
        // The offscreen platform still knows the windowing options --help-all lists.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        lendRuntimeFolder();
    }
    return noDisplay;
}

void processCommandLine(const QCoreApplication& app, const QString& description) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    if (!parser.parse(app.arguments())) {
        const QString program = QFileInfo(app.arguments().value(0)).fileName();
        printError(program, parser.errorText() + u'\n' +
                                Texts::tr("Try '%1 --help' for more information.").arg(program));
        std::exit(kExitUsage);
    }
    parser.process(app);  // answers --help, --help-all and --version and ends
}

}  // namespace platform
