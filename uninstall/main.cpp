#include <QApplication>
#include <cstdio>
#include <cstring>

#include "platform/Display.h"
#include "platform/ProgramIcon.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "platform/Translations.h"
#include "uninstall/FrmUninstall.h"
#include "version.h"

namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;
const char* const kName = "Uninstall";
const char* const kVersion = SORVIND_UNINSTALL_VERSION;

// What the program does, which differs where the store is not a file.
const char* const kHelp =
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
    QT_TRANSLATE_NOOP("uninstall",
                      "Removes the one setting Sorvind keeps for this user (the last folder it\n"
                      "browsed), says in a message box whether there was one, and ends.\n"
                      "The setting is the file ~/.config/Vantrel.conf, which it deletes (a link\n"
                      "there stays, the file it points to emptied); it deletes no other file.\n");
#else
    QT_TRANSLATE_NOOP("uninstall",
                      "Removes the one setting Sorvind keeps for this user (the last folder it\n"
                      "browsed), says in a message box whether there was one, and ends.\n"
                      "It deletes no file.\n");
#endif

const char* const kOptions = QT_TRANSLATE_NOOP("uninstall",
                                               "\n"
                                               "Options:\n"
                                               "  -h, --help     Show this help and end.\n"
                                               "  -v, --version  Show the version and end.\n");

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

// Text for the terminal, in the system's encoding.
void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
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
        // Answered in the user's language by an application without a window.
        QCoreApplication answering(argc, argv);
        platform::installTranslations(answering);
        const QString program = QString::fromLocal8Bit(programName(argv[0]));
        const QString usage =
            QCoreApplication::translate("uninstall", "Usage: %1 [--help | --version]")
                .arg(program) +
            u'\n';
        if (argc == 2 && isOneOf(argv[1], "-h", "--help")) {
            print(stdout, usage + QCoreApplication::translate("uninstall", kHelp) +
                              QCoreApplication::translate("uninstall", kOptions));
            return 0;
        }
        if (argc == 2 && isOneOf(argv[1], "-v", "--version")) {
            std::printf("%s %s\n", kName, kVersion);
            return 0;
        }
        if (isOneOf(argv[1], "-h", "--help") || isOneOf(argv[1], "-v", "--version")) {
            print(stderr,
                  QCoreApplication::translate("uninstall", "%1: too many arguments").arg(program) +
                      u'\n');
        } else {
            print(stderr, QCoreApplication::translate("uninstall", "%1: unknown argument '%2'")
                                  .arg(program, QString::fromLocal8Bit(argv[1])) +
                              u'\n');
        }
        print(stderr, usage);
        return kExitUsage;
    }

    // Its message box needs a display; without one Qt would abort.
    if (!platform::whyNoDisplay(argc, argv).isEmpty()) {
        QCoreApplication answering(argc, argv);
        platform::installTranslations(answering);
        print(stderr, QString::fromLocal8Bit(programName(argv[0])) + QStringLiteral(": ") +
                          platform::whyNoDisplay(argc, argv) + u'\n');
        return kExitNoDisplay;
    }

    QApplication app(argc, argv);
    platform::installTranslations(app);
    QApplication::setApplicationName(QString::fromLatin1(kName));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QApplication::setWindowIcon(platform::programIcon());

    FrmUninstall form;  // never shown
    platform::QtDialogs dialogs;
    platform::QtDesktop desktop;
    form.load(dialogs, desktop);
    return app.exec();
}
