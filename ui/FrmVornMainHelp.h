#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace ui {

// The main help text, exactly as the window builds it: CR LF line breaks, one
// CR LF at its end.
QString mainHelpText();

// The main help window, opened by the main window's Instructions button while
// the main window is disabled. Back, or closing it from its title bar, enables
// the opener again and destroys this window.
class FrmVornMainHelp : public QWidget {
    Q_OBJECT
public:
    // opener: the window to enable again; it owns this window. Create it
    // after disabling the opener: Qt disables a child window that exists when
    // its parent is disabled, but leaves one made afterwards enabled.
    explicit FrmVornMainHelp(QWidget* opener);

    QPlainTextEdit* txtHelp = nullptr;
    QPushButton* cmdBack = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdBack_Click();
    void enableOpener();
};

}  // namespace ui
