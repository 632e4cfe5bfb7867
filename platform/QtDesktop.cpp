#include "platform/QtDesktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>
#include <QWidget>

#include "platform/PlatformError.h"

namespace platform {

void QtDesktop::openFolder(const QString& folder) {
    // A file URL goes to the desktop's handler for folders; nothing is parsed
    // by a shell, whatever the path holds.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()))) {
        throw PlatformError(
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "Open folder in file browser")), {folder},
            QStringLiteral(QT_TRANSLATE_NOOP("platform", "No file browser could be started")));
    }
}

void QtDesktop::beep() {
    QApplication::beep();
}

void QtDesktop::endProgram() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        widget->hide();
    }
    // Queued, so that it also ends a program whose event loop has not started
    // yet: quit() before exec() would be lost.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace platform
