#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace ui {

class FrmVorn;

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
};

}  // namespace ui
