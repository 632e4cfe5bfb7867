#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace ui {

// The main help text, exactly as the window builds it: CR LF line breaks, one
// CR LF at its end.
QString mainHelpText();

// The map help text: four paragraphs, each of the first three followed by
// CR LF CR LF, nothing after the last.
QString mapHelpText();

// A help window: a read-only text (txtHelp) and a Back button (cmdBack). The
// window that opens it takes no input while it is open; Back, or the title
// bar's close box, enables that window again and destroys this one.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The main window's help (frmVornMainHelp), opened by its Instructions
    // button: a dialog of the opener, fixed in size, in Verdana. The opener
    // owns it. Create it after disabling the opener: Qt disables a child
    // window that exists when its parent is disabled, but leaves one made
    // afterwards enabled.
    static HelpWindow* forMainWindow(QWidget* opener);

    // The map-name window's help (frmMapHelp): a normal top-level window with
    // a taskbar button of its own, which can be resized while its controls
    // keep their places. It is not the opener's child, since the opener stays
    // disabled while it is open and would disable it too; when it closes, the
    // opener also comes to the front.
    static HelpWindow* forMapNames(QWidget* opener);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    HelpWindow(QWidget* parent, Qt::WindowFlags flags, QWidget* opener, const QString& text);

    QPlainTextEdit* txtHelp = nullptr;
    QPushButton* cmdBack = nullptr;
    QPointer<QWidget> opener_;
    bool raiseOpener_ = false;  // closing brings the opener to the front too
};

}  // namespace ui
