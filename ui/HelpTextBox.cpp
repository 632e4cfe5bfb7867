/*
 * Builds the text box of a help window in one function: the given parent owns the box, and the
 * caller sets its place and size.
 */
#include "ui/HelpTextBox.h"

#include <QPlainTextEdit>

namespace ui {

QPlainTextEdit* makeHelpTextBox(QWidget* parent, const QString& text) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("txtHelp"));
    box->setAccessibleName(QStringLiteral("Help text"));
    box->setReadOnly(true);
    // setReadOnly() resets these flags, so they are set after it to keep selection by keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WordWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    box->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return box;
}

}  // namespace ui
