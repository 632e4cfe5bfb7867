#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "cli/ProgressLine.h"
#include "core/HeadlessBrowser.h"
#include "core/MainWindowView.h"

namespace cli {

// The main window as the command line has it: a browser and file list over
// the real folders, the selected folders' rows, and the gathering's progress drawn
// on the progress line. What only a window shows (captions, labels) is
// dropped.
class ConsoleWindow : public core::MainWindowView {
public:
    explicit ConsoleWindow(ProgressLine& progress) : progress_(progress) {}

    // The file types listed, a pattern of core/FilePatterns.h.
    void setPattern(const QString& pattern) { browser_.files().setPattern(pattern); }

    void setBrowserPath(const QString& path) override;
    QString browserPath() const override { return browser_.path(); }

    void setFileListPath(const QString& path) override { browser_.setListPath(path); }
    int fileCount() const override { return browser_.files().count(); }
    QString fileEntry(int index) const override { return browser_.files().entry(index); }
    QByteArray fileEntryBytes(int index) const override {
        return browser_.files().entryBytes(index);
    }
    void refreshFileList() override { browser_.refresh(); }

    void setProgressMax(float max) override { progressMax_ = max; }
    float progressValue() const override { return progressValue_; }
    void setProgressValue(float value) override;

    void setCaption(const QString&) override {}

    // The final flush is a phase of the progress line of its own, with what
    // is left to write, so that a long wait for a slow disk is never silent.
    void waitFor(const std::function<void()>& work) override;
    void waitWhileComparing(const std::function<void()>& work) override;
    // What the progress line says while waitFor waits, in place of what is
    // left to write to disk (for a wait that is no flush).
    void sayWhileWaiting(const QString& text) { waiting_ = text; }

    QString pathText() const override { return browser_.path(); }

    int dirRowCount() const override { return static_cast<int>(dirRows_.size()); }
    QString dirRow(int row) const override { return dirRows_.at(row); }
    void appendDirRow(const QString& text) override { dirRows_.append(text); }
    void removeDirRow(int row) override { dirRows_.removeAt(row); }
    int selectedDirRow() const override { return -1; }

    void setShotsLabel(const QString&) override {}
    void setMapsEnabled(bool) override {}
    void setOutPathText(const QString&) override {}

private:
    // Runs work aside, saying what text() says until it ends.
    void waitSaying(const std::function<void()>& work, const std::function<QString()>& text);

    ProgressLine& progress_;
    core::HeadlessBrowser browser_;
    float progressMax_ = 100;
    float progressValue_ = 0;
    QString waiting_;
    QStringList dirRows_{QStringLiteral("Selected directories:")};
};

}  // namespace cli
