#pragma once

#include <QWidget>

namespace platform {
class Desktop;
class Dialogs;
}  // namespace platform

// The uninstaller's one window. It is never shown: its load() removes
// Sorvind's settings, says whether there were any (or why they could not be
// removed), and ends the program.
class FrmUninstall : public QWidget {
    Q_OBJECT

public:
    // Client area in twips, converted with the screen's logical DPI.
    static constexpr int kWidthTwips = 3720;
    static constexpr int kHeightTwips = 975;

    explicit FrmUninstall(QWidget* parent = nullptr);

    // The start-up work: deletes the whole application from the settings store,
    // reports the outcome in one message box (removed, nothing there, or an
    // error naming the file and the reason) and ends the program.
    void load(platform::Dialogs& dialogs, platform::Desktop& desktop);
};
