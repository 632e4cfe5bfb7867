/*
 * Deletes the application's stored settings and reports the outcome in a single message box. The
 * form only carries load(), which runs straight through: the delete decides which of three boxes
 * appears, then the program is told to end.
 */
#include "uninstall/FrmUninstall.h"

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/ProgramIcon.h"
#include "platform/Twips.h"
#include "settings/SettingsStore.h"

FrmUninstall::FrmUninstall(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmUninstall"));
    setWindowTitle(QStringLiteral("Form1"));  // never shown
    setWindowIcon(platform::programIcon());
    // A twip is 1/1440 inch, so at 96 DPI the client area is 248 by 65 pixels.
    resize(platform::twipsToPixels(kWidthTwips, logicalDpiX()),
           platform::twipsToPixels(kHeightTwips, logicalDpiY()));
}

void FrmUninstall::load(platform::Dialogs& dialogs, platform::Desktop& desktop) {
    // Declared outside the try because the catch block's box uses it too.
    const QString title = tr("Uninstaller");
    try {
        if (settings::deleteSettings(settings::kApplication)) {
            dialogs.messageBox(platform::BoxKind::Information, tr("Registry settings removed!"),
                               platform::MessageStyle::Information, title);
        } else {
            dialogs.messageBox(platform::BoxKind::Information,
                               tr("Registry setting does not exist."),
                               platform::MessageStyle::Information, title);
        }
    } catch (const settings::StoreError& e) {
        // The store is as it was: nothing is removed unless all of it could be.
        dialogs.messageBox(
            platform::BoxKind::Error,
            tr("Registry settings could not be removed.") + QStringLiteral("\r\n") + e.describe(),
            platform::MessageStyle::Critical, title);
    }
    // Reached after a StoreError as well, since the handler above does not rethrow.
    desktop.endProgram();
}
