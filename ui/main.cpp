#include <QApplication>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstdio>

#include "platform/CommandLine.h"
#include "platform/Display.h"
#include "platform/Interrupt.h"
#include "platform/ProgramIcon.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "platform/Translations.h"
#include "ui/FrmVorn.h"
#include "version.h"

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(platform::kProgramCaption);
    QApplication::setApplicationVersion(QStringLiteral(SORVIND_VERSION));
    // As they were before Qt takes its own options out and the offscreen
    // platform may be chosen: why there is no display is told from them.
    const QStringList arguments = platform::argumentsOf(argc, argv);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const bool noDisplay = !platform::answerTextOptionsWithoutDisplay(argc, argv).isEmpty();

    QApplication app(argc, argv);
    platform::installTranslations(app);
    platform::processCommandLine(
        app, QCoreApplication::translate(
                 "sorvind",
                 "Gathers the screenshots of chosen maps from chosen folders into one "
                 "output folder and numbers each map's copies from 0000 again. The "
                 "program takes no arguments of its own; the window's Instructions "
                 "button explains it."));
    if (noDisplay) {
        // The command line was answered on the offscreen platform; the window
        // needs a display.
        const QString why = platform::whyNoDisplay(arguments, environment);
        std::fputs((QStringLiteral("sorvind: ") + why + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    }

    // Lets the desktop match the window to its launcher and icon (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(SORVIND_DESKTOP_ID));
    QApplication::setWindowIcon(platform::programIcon());
    // The program ends with its main window (Exit or its close box), never
    // because some other window closed while the main window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    // A signal that would end the program (a logout, kill, Ctrl+C in the
    // terminal that started it) ends it as Exit does, after a run it comes
    // in has rolled its copies back; then the program ends with that signal.
    // A stop asked in the window (Escape during a gathering) is no signal and ends
    // nothing but the gathering.
    const platform::InterruptScope interruptible;
    int status = 0;
    {
        platform::QtDialogs dialogs;
        platform::QtDesktop desktop;
        ui::FrmVorn w(dialogs, desktop);
        QTimer askedToEnd;
        QObject::connect(&askedToEnd, &QTimer::timeout, &w, [&] {
            if (platform::endingSignal() == 0) {
                return;
            }
            if (w.isRenaming()) {
                // The gathering ends itself, but not while a box of its waits for
                // an answer: closing it answers No, as its close box does.
                if (QWidget* box = QApplication::activeModalWidget()) {
                    box->close();
                }
                return;
            }
            askedToEnd.stop();
            w.end();
        });
        askedToEnd.start(100);
        w.load();
        w.show();
        status = app.exec();
    }
    if (const int signal = platform::endingSignal()) {
        platform::endWithSignal(signal);
    }
    return status;
}
