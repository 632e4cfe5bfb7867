#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/HeadlessBrowser.h"
#include "core/MainWindowView.h"
#include "platform/Titles.h"

namespace testsupport {

// A main window for tests, without widgets: the browser opens real folders,
// the file list reads them, and the rest is kept in open fields for the tests
// to set and read. Changing the browser's folder runs the same chain as the
// window: the file list and the path box follow, then onFolderChanged is
// called.
class FakeWindow : public core::MainWindowView {
public:
    void setBrowserPath(const QString& path) override;
    QString browserPath() const override { return browser_.path(); }

    void setFileListPath(const QString& path) override { browser_.setListPath(path); }
    int fileCount() const override { return files().count(); }
    QString fileEntry(int index) const override { return files().entry(index); }
    QByteArray fileEntryBytes(int index) const override { return files().entryBytes(index); }
    void refreshFileList() override { browser_.refresh(); }

    void setProgressMax(float max) override { progressMax = max; }
    float progressValue() const override { return value; }
    void setProgressValue(float v) override;

    void setCaption(const QString& text) override;

    void waitWhileComparing(const std::function<void()>& work) override {
        comparisons += 1;
        if (onComparing) {
            onComparing();
        }
        work();
    }

    QString pathText() const override { return pathBox; }

    int dirRowCount() const override { return static_cast<int>(dirRows.size()); }
    QString dirRow(int row) const override { return dirRows.at(row); }
    void appendDirRow(const QString& text) override { dirRows.append(text); }
    void removeDirRow(int row) override { dirRows.removeAt(row); }
    int selectedDirRow() const override { return selectedRow; }

    void setShotsLabel(const QString& text) override { shotsLabel = text; }
    void setMapsEnabled(bool enabled) override { mapsEnabled = enabled; }
    void setOutPathText(const QString& text) override { outPathText = text; }

    platform::FileList& files() { return browser_.files(); }
    const platform::FileList& files() const { return browser_.files(); }

    // State, open for the tests to read and set.
    float progressMax = 100;
    float value = 0;
    QString caption = platform::kProgramCaption;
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

    int comparisons = 0;  // how often a run read files to compare them with a collection

    std::function<void(const QString&)> onFolderChanged;
    std::function<void()> onComparing;  // before each such reading
    std::function<void(float)> onProgress;

private:
    core::HeadlessBrowser browser_;
};

}  // namespace testsupport
