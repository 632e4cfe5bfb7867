#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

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

// QMessageBox wraps a text wider than about 500 pixels at any break it finds,
// after a "/" inside a path too ("/root/" on one line, the rest on the
// next). A line that names a path is kept whole instead, as wide as the
// screen allows: its text column is made that wide.
void keepPathLinesWhole(QMessageBox& box, const QString& text) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int index = grid && label ? grid->indexOf(label) : -1;
    if (index < 0) {
        return;
    }
    const QFontMetrics metrics(label->font());
    int wanted = 0;
    for (const QString& line : text.split(u'\n')) {
        if (line.contains(u'/') || line.contains(u'\\')) {
            wanted = std::max(wanted, metrics.horizontalAdvance(line));
        }
    }
    if (wanted == 0) {
        return;
    }
    const QScreen* screen = box.screen();
    const int room = screen ? screen->availableGeometry().width() * 2 / 3 : 640;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // A few pixels more than the text: the label's own margins.
    grid->addItem(new QSpacerItem(std::min(wanted + 2 * label->margin() + 4, room), 0,
                                  QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), column, 1, columnSpan);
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
    keepPathLinesWhole(box, withLfLineEnds(text));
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
