#include <QApplication>
#include <cstdio>
#include <cstring>

#include "platform/Display.h"
#include "platform/ProgramIcon.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "uninstall/FrmUninstall.h"
#include "version.h"

namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;
const char* const kName = "Uninstall";
const char* const kVersion = SORVIND_UNINSTALL_VERSION;

const char* const kHelp =
    "Removes the one setting Sorvind keeps for this user (the last folder it\n"
    "browsed), says in a message box whether there was one, and ends.\n"
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
    "The setting is the file ~/.config/Vantrel.conf, which it deletes (a link\n"
    "there stays, the file it points to emptied); it deletes no other file.\n"
#else
    "It deletes no file.\n"
#endif
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and end.\n"
    "  -v, --version  Show the version and end.\n";

// The program's file name without its folder, as the user typed it.
const char* programName(const char* argv0) {
    const char* name = argv0 ? argv0 : "sorvind-uninstall";
    for (const char* p = name; *p; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

bool isOneOf(const char* arg, const char* shortName, const char* longName) {
    return std::strcmp(arg, shortName) == 0 || std::strcmp(arg, longName) == 0;
}

}  // namespace

// Started without arguments, Uninstall removes Sorvind's one setting and ends.
// The arguments are read before the application is made, so that --help and
// --version need no display, and no argument ever reaches the store.
int main(int argc, char** argv) {
    if (argc > 1) {
        const char* program = programName(argv[0]);
        if (argc == 2 && isOneOf(argv[1], "-h", "--help")) {
            std::printf("Usage: %s [--help | --version]\n%s", program, kHelp);
            return 0;
        }
        if (argc == 2 && isOneOf(argv[1], "-v", "--version")) {
            std::printf("%s %s\n", kName, kVersion);
            return 0;
        }
        if (isOneOf(argv[1], "-h", "--help") || isOneOf(argv[1], "-v", "--version")) {
            std::fprintf(stderr, "%s: too many arguments\n", program);
        } else {
            std::fprintf(stderr, "%s: unknown argument '%s'\n", program, argv[1]);
        }
        std::fprintf(stderr, "Usage: %s [--help | --version]\n", program);
        return kExitUsage;
    }

    // Its message box needs a display; without one Qt would abort.
    if (const QString why = platform::whyNoDisplay(argc, argv); !why.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", programName(argv[0]), qPrintable(why));
        return kExitNoDisplay;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kName));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QApplication::setWindowIcon(platform::programIcon());

    FrmUninstall form;  // never shown
    platform::QtDialogs dialogs;
    platform::QtDesktop desktop;
    form.load(dialogs, desktop);
    return app.exec();
}
