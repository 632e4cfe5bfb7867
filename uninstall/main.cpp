#include <QApplication>

#include "platform/ProgramIcon.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "uninstall/FrmUninstall.h"

// Uninstall takes no arguments: it removes Sorvind's one setting and ends.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Uninstall"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setWindowIcon(platform::programIcon());

    FrmUninstall form;  // never shown
    platform::QtDialogs dialogs;
    platform::QtDesktop desktop;
    form.load(dialogs, desktop);
    return app.exec();
}
