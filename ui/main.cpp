#include <QApplication>

#include "platform/ProgramIcon.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "ui/FrmVorn.h"

int main(int argc, char* argv[]) {
    // Only Qt's own options are read from the command line; the program has none.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvind"));
    QApplication::setApplicationVersion(QStringLiteral("0.5"));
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
