#include <QApplication>

#include "platform/CommandLine.h"
#include "platform/ProgramIcon.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "uninstall/FrmUninstall.h"

// Uninstall's work needs no arguments: it removes Sorvind's one setting and
// ends. Only --help and --version are answered, without touching the setting.
int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("Uninstall"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    platform::answerTextOptionsWithoutDisplay(argc, argv);

    QApplication app(argc, argv);
    platform::processCommandLine(
        app,
        QStringLiteral("Removes the one setting Sorvind keeps (the last folder browsed) from the "
                       "per-user settings store and says in a message box whether there was one. "
                       "Files are never touched."));
    QApplication::setWindowIcon(platform::programIcon());

    FrmUninstall form;  // never shown
    platform::QtDialogs dialogs;
    platform::QtDesktop desktop;
    form.load(dialogs, desktop);
    return app.exec();
}
