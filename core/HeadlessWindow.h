#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/MainWindowView.h"
#include "platform/FileList.h"

namespace core {

// A main window without widgets, for the command line and for tests: the
// browser opens real folders, the file list reads them, and the rest is kept
// in memory. Changing the browser's folder runs the same chain as the window:
// the file list and the path box follow, then onFolderChanged is called.
class HeadlessWindow : public MainWindowView {
public:
    HeadlessWindow();

    void setBrowserPath(const QString& path) override;
    QString browserPath() const override { return browserPath_; }

    // Reads the folder, except when the call before it was a browser move that
    // has just read this very folder for the change chain: the run, the scan
    // and Remove move the browser and at once set the file list to the folder
    // it shows, and a second read of the same moment would only double the
    // cost of every pass. Any other call in between (a browser write that
    // did not move, a refresh) makes the next setFileListPath read again.
    void setFileListPath(const QString& path) override;
    int fileCount() const override { return files.count(); }
    QString fileEntry(int index) const override { return files.entry(index); }
    QByteArray fileEntryBytes(int index) const override { return files.entryBytes(index); }
    void refreshFileList() override;

    void setProgressMax(float max) override { progressMax = max; }
    float progressValue() const override { return value; }
    void setProgressValue(float v) override;

    void setCaption(const QString& text) override;

    QString pathText() const override { return pathBox; }

    int dirRowCount() const override { return static_cast<int>(dirRows.size()); }
    QString dirRow(int row) const override { return dirRows.at(row); }
    void appendDirRow(const QString& text) override { dirRows.append(text); }
    void removeDirRow(int row) override { dirRows.removeAt(row); }
    int selectedDirRow() const override { return selectedRow; }

    void setShotsLabel(const QString& text) override { shotsLabel = text; }
    void setMapsEnabled(bool enabled) override { mapsEnabled = enabled; }
    void setOutPathText(const QString& text) override { outPathText = text; }

    // State, open for the front ends and tests to read and set.
    platform::FileList files;
    float progressMax = 100;
    float value = 0;
    QString caption = QStringLiteral("Sorvind");
    // The captions set, in order, up to captionLimit of them: a run sets one
    // per copied file, so a long run would otherwise grow without bound.
    QStringList captions;
    qsizetype captionLimit = 1000;
    QString pathBox;
    QStringList dirRows{QStringLiteral("Selected directories:")};
    int selectedRow = -1;
    QString shotsLabel = QStringLiteral("# of screenshots:");
    bool mapsEnabled = false;
    QString outPathText;

    std::function<void(const QString&)> onFolderChanged;
    std::function<void(float)> onProgress;

private:
    QString browserPath_;
    bool listedByMove_ = false;  // files were just read for the browser's move
};

}  // namespace core
