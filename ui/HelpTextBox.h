#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

namespace ui {

// The read-only, word-wrapping text box of a help window, with a vertical
// scroll bar, showing text (each CR LF shown as one line break).
QPlainTextEdit* makeHelpTextBox(QWidget* parent, const QString& text);

}  // namespace ui
