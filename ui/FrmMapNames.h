#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <limits>

class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class Dialogs;
}

namespace ui {

class FrmVorn;
class FrmMapHelp;

// The map-name window: lists the map names found in the selected directories,
// lets the user add and delete names, and hands the list to the rename run
// through the hand-off file. Created anew at every opening.
class FrmMapNames : public QWidget {
    Q_OBJECT
public:
    // Creating the window runs the map scan through the main window's browser
    // and file list (the Load handler); it is not shown yet.
    explicit FrmMapNames(FrmVorn& main);
    ~FrmMapNames() override;

    qint32 RowCount = 0;  // rows of lstMaps, the header included

    QListWidget* lstMaps = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdFin = nullptr;
    QLabel* lblCurrent = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The map names of rows 1 and up, in list order.
    QStringList mapNames() const;

    // The most rows the list can hold, the header included.
    static constexpr qint32 kMaxRows = std::numeric_limits<qint32>::max();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void findMaps();
    void appendMap(const QString& name);
    void showCount();
    void add();
    void del();
    void finished();
    void help();

    FrmVorn& main_;
    platform::Dialogs& dialogs_;
    bool unloading_ = false;  // set by Finished, so closing does not undo it
    QPointer<FrmMapHelp> help_;
};

}  // namespace ui
