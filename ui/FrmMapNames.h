#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace core {
class MainWindowView;
class HandOffFolder;
}  // namespace core

namespace platform {
class Dialogs;
}

namespace ui {

class HeaderList;
class HelpWindow;

// The map-name window: lists the map names found in the selected directories,
// lets the user add and delete names, and hands the list to the gathering
// through the hand-off file. Created anew at every opening; it says how it
// ended through finished() or cancelled(), and the main window reacts.
class FrmMapNames : public QWidget {
    Q_OBJECT
public:
    // Creating the window runs the map scan through the main window's browser
    // and file list; it is not shown yet. main is the main
    // window, which owns this one; Finished writes the list into handOff,
    // the main window's.
    FrmMapNames(core::MainWindowView& view, platform::Dialogs& dialogs,
                core::HandOffFolder& handOff, QWidget* main);
    ~FrmMapNames() override;

    // The rows the window counts in lstMaps, the header included.
    qint32 rowCount() const { return RowCount; }

    // The map names of rows 1 and up, in list order.
    QStringList mapNames() const;

signals:
    // Finished was clicked: names are the list handed over (the hand-off file
    // is written just after, and a failure to write it is reported here).
    void finished(const QStringList& names);
    // The window was closed through its frame: no list is handed over.
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void findMaps();
    void appendMap(const QString& name);
    void showCount();
    void add();
    void del();
    void finish();
    void help();

    // Controls, each named by its objectName; tests find them by that name.
    HeaderList* lstMaps = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdFin = nullptr;
    QLabel* lblCurrent = nullptr;
    QPushButton* cmdHelp = nullptr;

    qint32 RowCount = 0;  // rows of lstMaps, the header included

    core::MainWindowView& view_;
    platform::Dialogs& dialogs_;
    core::HandOffFolder& handOff_;
    bool finishing_ = false;  // set by Finished, so closing does not undo it
    QPointer<HelpWindow> help_;
};

}  // namespace ui
