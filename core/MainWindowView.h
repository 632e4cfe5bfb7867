#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// What the screenshot logic needs of the main window, so that it holds no
// widget code: the real window implements it with its widgets, the command
// line's window and the tests' without any.
namespace core {

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // The folder browser (Dir1). Setting a path that changes the folder shown
    // runs the browser's change handler before returning: the file list and the
    // path box follow. Throws platform::PlatformError when the folder cannot be
    // opened; the browser then stays where it was.
    virtual void setBrowserPath(const QString& path) = 0;
    // The folder shown, written the way the browser writes it.
    virtual QString browserPath() const = 0;

    // The file list (File1), under the type filter in force. Setting the path
    // reads the folder at once; throws platform::PlatformError when it cannot.
    virtual void setFileListPath(const QString& path) = 0;
    virtual int fileCount() const = 0;
    virtual QString fileEntry(int index) const = 0;
    // The entry as the filesystem holds it: the bytes to open the file by,
    // which differ from the shown name when it is not valid in the system's
    // encoding.
    virtual QByteArray fileEntryBytes(int index) const = 0;
    virtual void refreshFileList() = 0;

    // The progress bar (prbRename): Max and Value read back as written.
    virtual void setProgressMax(float max) = 0;
    virtual float progressValue() const = 0;
    virtual void setProgressValue(float value) = 0;

    // The window caption.
    virtual void setCaption(const QString& caption) = 0;

    // Whether the gathering may still be stopped (platform::requestStop): set from
    // before its first copy until it has passed its last check, just before
    // the report. A window offers to stop only meanwhile.
    virtual void setStoppable(bool stoppable) { (void)stoppable; }

    // Called now and then while a gathering waits for the disk to take its copies
    // and no progress comes: a window repaints.
    virtual void waitingForDisk() {}

    // Runs work, which touches no window and may take long (a flush to a slow
    // disk), to its end, and rethrows what it throws. A window runs it off its
    // own thread and keeps repainting meanwhile.
    virtual void waitFor(const std::function<void()>& work) { work(); }
    // The same for the gathering's comparison of the selected shots with those the
    // output folder holds, before the first copy (a front end that says what
    // it waits for says so).
    virtual void waitWhileComparing(const std::function<void()>& work) { waitFor(work); }

    // The path box (txtPath).
    virtual QString pathText() const = 0;

    // The list of selected directories (lstDirs). Row 0 is the header.
    virtual int dirRowCount() const = 0;
    virtual QString dirRow(int row) const = 0;
    virtual void appendDirRow(const QString& text) = 0;
    virtual void removeDirRow(int row) = 0;
    virtual int selectedDirRow() const = 0;  // -1 when no row is selected

    // The screenshot count label (lblNumberShots), the Set mapnames button
    // (cmdMaps) and the output path box (txtOutPath).
    virtual void setShotsLabel(const QString& text) = 0;
    virtual void setMapsEnabled(bool enabled) = 0;
    virtual void setOutPathText(const QString& text) = 0;
};

}  // namespace core
