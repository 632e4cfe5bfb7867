#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "core/GatheringPipeline.h"
#include "core/GatheringRequest.h"
#include "core/Selection.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class HandOffFolder;
}

namespace platform {
class Dialogs;
class Desktop;
}  // namespace platform

namespace ui {

class DriveList;
class FileListBox;
class FolderBrowser;
class HeaderList;
class ProgressBar;
class MainWindowAdapter;
class BusyInputBlocker;

// The main window: browse drives and folders, build the list of selected
// directories, open the map names, the instructions or the output-path prompt,
// run the rename and leave. It owns the selection state and the report of the last gathering.
class FrmVorn : public QWidget {
    Q_OBJECT
public:
    FrmVorn(platform::Dialogs& dialogs, platform::Desktop& desktop, QWidget* parent = nullptr);
    ~FrmVorn() override;

    // The start-up work: restores the last folder or greets a first run.
    // Called once, before the window is first shown.
    void load();

    // The window as the screenshot logic sees it.
    core::MainWindowView& view();

    // What the user has chosen so far: the folders, their shot count, the
    // output folder.
    const core::Selection& selection() const { return selection_; }
    // What became of the last gathering.
    const core::GatheringReport& lastGathering() const { return lastGathering_; }

    // Ends the program as Exit does, for an ending asked from outside.
    void end() { cmdExit_Click(); }

    // Whether a gathering holds the window (it then takes no input).
    bool isRenaming() const { return busyBlocker_ != nullptr; }

    // The window's own hand-off folder, where Finished leaves the map list
    // for Rename. Exit, the close box and the window's end remove it.
    core::HandOffFolder& handOff() { return *handOff_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class MainWindowAdapter;

    void createControls();
    void connectSignals();

    // Slots of the controls' change signals, which the user's edits and
    // writes from code emit alike.
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click(const QString& path);
    void txtPath_Change();
    void optType_Click(int index);

    void cmdSelect_Click();
    void cmdRemove_Click();
    void cmdReset_Click();
    void cmdSetPath_Click();
    void cmdInstr_Click();
    void cmdMaps_Click();
    void cmdRename_Click();
    void cmdExit_Click();
    // Ctrl+Z: asks whether to undo the last gathering into the output
    // folder (or, with none entered, the newest gathering) and does so on Yes.
    void undoLastGathering();
    // Ctrl+G: asks whether to gather again into the output folder (or, with
    // none entered, the newest collection) from the same folders, with the
    // same maps and file types, and does so on Yes, numbering on.
    void gatherAgain();
    // Runs request as Rename does: input held, Stop offered, the report.
    void runGathering(core::GatheringRequest request);

    // Tells the user that an action failed and why.
    void showFailure(const QString& what, const QString& why);
    // Sets the drive list to the default drive; a drive list without it stays.
    void showDefaultDrive();
    // During a gathering: lets the window repaint now and then.
    void keepPainting();
    // The same at once, however short the time since the last paint.
    void paintNow();
    // During a gathering, for Escape or the close box: asks whether to stop
    // the gathering, and asks the gathering to stop on Yes.
    void askToStop();

    // Controls, each named by its objectName; tests find them by that name.
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdExit = nullptr;
    DriveList* Drive1 = nullptr;
    FolderBrowser* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QPushButton* cmdInstr = nullptr;
    QPushButton* cmdSelect = nullptr;
    HeaderList* lstDirs = nullptr;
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
    core::Selection selection_;

    platform::Dialogs& dialogs_;
    platform::Desktop& desktop_;
    std::unique_ptr<core::HandOffFolder> handOff_;
    // Where the window stood when Set mapnames hid it; it comes back there.
    std::optional<QPoint> hiddenAt_;
    std::unique_ptr<MainWindowAdapter> adapter_;

    bool returningToDrive_ = false;  // the drive list is going back after a failed drive
    bool driveFailed_ = false;       // the last drive change could not be shown
    bool storeFailed_ = false;       // the settings store failed, and the user was told
    bool listedByMove_ = false;      // File1 was just read for the browser's move
    bool showingHighlight_ = false;  // the path box is being set to the highlighted folder

    core::GatheringReport lastGathering_;
    // Set while a gathering or an undo holds the window.
    BusyInputBlocker* busyBlocker_ = nullptr;
    // The gathering may still be stopped (ProgressView::setStoppable).
    bool gatheringStoppable_ = false;
    bool askingToStop_ = false;  // the stop question is open
    QElapsedTimer paintTimer_;
};

}  // namespace ui
