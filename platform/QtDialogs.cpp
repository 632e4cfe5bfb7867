/*
 * Shows modal boxes and returns once the user has closed them. Each call builds its box on the
 * stack, with the active window as parent, and exec() runs a nested event loop until an answer is
 * there. No state is kept between calls.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/LineEnds.h"
#include "platform/ProgramIcon.h"

namespace platform {

namespace {

// Information leaves the switch, so a value outside the enumerators gets that icon too.
QMessageBox::Icon iconOf(MessageStyle style) {
    switch (style) {
        case MessageStyle::Critical:
            return QMessageBox::Critical;
        case MessageStyle::Exclamation:
            return QMessageBox::Warning;
        case MessageStyle::Information:
            break;
    }
    return QMessageBox::Information;
}

}  // namespace

void QtDialogs::messageBox(BoxKind, const QString& text, MessageStyle style, const QString& title,
                           const QString& details) {
    QMessageBox box(iconOf(style), title, withLfLineEnds(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text: a file name that looks like markup is shown as it is.
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(programIcon());
    if (!details.isEmpty()) {
        box.setDetailedText(details);
    }
    box.exec();
}

bool QtDialogs::question(const QString& text, const QString& title, const platform::Failure&) {
    QMessageBox box(QMessageBox::Question, title, withLfLineEnds(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(programIcon());
    // Enter on the untouched box answers No, and so do Escape and closing the window: only a
    // deliberate Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title,
                            const QString& defaultAnswer) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(defaultAnswer);
    dialog.setWindowIcon(programIcon());
    if (dialog.exec() != QDialog::Accepted) {
        // Cancelling gives a null string. A caller that tests only isEmpty() cannot tell it from
        // OK on an empty field.
        return QString();
    }
    return dialog.textValue();
}

}  // namespace platform
