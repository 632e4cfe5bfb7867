#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace ui {

class FrmMapNames;

// The map help text: four paragraphs, each of the first three followed by
// CR LF CR LF, nothing after the last.
QString mapHelpText();

// The help window of the map-name window. A normal top-level window with a
// taskbar button of its own; it is not a child of the map-name window, which
// stays disabled while this one is open and would otherwise disable it too.
// Back, or closing it through its title bar, enables the map-name window again.
class FrmMapHelp : public QWidget {
    Q_OBJECT
public:
    explicit FrmMapHelp(FrmMapNames& owner);
    ~FrmMapHelp() override;

    QPlainTextEdit* txtHelp = nullptr;
    QPushButton* cmdBack = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void back();

    QPointer<FrmMapNames> owner_;
};

}  // namespace ui
