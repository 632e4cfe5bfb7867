#include <QApplication>
#include <cstdio>

#include "platform/CommandLine.h"
#include "platform/ProgramIcon.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "ui/FrmVorn.h"
#include "version.h"

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(platform::kProgramCaption);
    QApplication::setApplicationVersion(QStringLiteral(SORVIND_VERSION));
    const QString noDisplay = platform::answerTextOptionsWithoutDisplay(argc, argv);

    QApplication app(argc, argv);
    platform::processCommandLine(
        app,
        QStringLiteral("Gathers the screenshots of chosen maps from chosen folders into one output "
                       "folder and numbers each map's copies from 0000 again. The program takes no "
                       "arguments of its own; the window's Instructions button explains it."));
    if (!noDisplay.isEmpty()) {
        // The command line was answered on the offscreen platform; the window
        // needs a display.
        std::fputs(qPrintable(QStringLiteral("sorvind: ") + noDisplay + u'\n'), stderr);
        return 1;
    }

    // Lets the desktop match the window to its launcher and icon (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(SORVIND_DESKTOP_ID));
    QApplication::setWindowIcon(platform::programIcon());
    // The program ends with its main window (Exit or its close box), never
    // because some other window closed while the main window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::QtDialogs dialogs;
    platform::QtDesktop desktop;
    ui::FrmVorn w(dialogs, desktop);
    w.load();
    w.show();
    return app.exec();
}
