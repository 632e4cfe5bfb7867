#pragma once

#include <QWidget>
#include <array>

#include "core/RenameRun.h"
#include "core/Selection.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace platform {
class Dialogs;
class Desktop;
}  // namespace platform

namespace ui {

class DriveList;
class FileListBox;
class FolderBrowser;
class ProgressBar;
class MainWindowAdapter;

// The main window: browse drives and folders, build the list of selected
// directories, open the map names, the instructions or the output-path prompt,
// run the rename and leave. It owns the selection state and the rename run.
class FrmVorn : public QWidget {
    Q_OBJECT
public:
    FrmVorn(platform::Dialogs& dialogs, platform::Desktop& desktop, QWidget* parent = nullptr);
    ~FrmVorn() override;

    // The Load handler: restore the last folder or greet a first run. Called
    // once, before the window is first shown.
    void load();

    // The window as the screenshot logic sees it.
    core::MainWindowView& view();
    platform::Dialogs& dialogs() { return dialogs_; }
    platform::Desktop& desktop() { return desktop_; }

    // Controls, named as their objectName.
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdExit = nullptr;
    DriveList* Drive1 = nullptr;
    FolderBrowser* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QPushButton* cmdInstr = nullptr;
    QPushButton* cmdSelect = nullptr;
    QListWidget* lstDirs = nullptr;
    QLineEdit* txtPath = nullptr;
    QLabel* lblPath = nullptr;
    QLabel* lblNumberShots = nullptr;
    QPushButton* cmdRemove = nullptr;
    ProgressBar* prbRename = nullptr;
    QPushButton* cmdSetPath = nullptr;
    QLabel* lblOutPath = nullptr;
    QLineEdit* txtOutPath = nullptr;
    QPushButton* cmdMaps = nullptr;
    std::array<QRadioButton*, 3> optType{};
    QPushButton* cmdReset = nullptr;

    // State of the window.
    core::Selection selection;
    core::RenameRun renameRun;

private:
    platform::Dialogs& dialogs_;
    platform::Desktop& desktop_;
};

}  // namespace ui
