#pragma once

#include <QString>
#include <functional>

#include "cli/ProgressLine.h"
#include "core/HeadlessBrowser.h"
#include "core/ProgressView.h"

namespace cli {

// The main window as the command line has it: a browser and file list over
// the real folders, and the progress drawn on the progress line. It has none
// of a window's caption or selection controls.
class ConsoleWindow : public core::PipelineView {
public:
    // One command is one gathering: each folder it names is read once, for
    // its count, its check and the plan alike.
    explicit ConsoleWindow(ProgressLine& progress) : progress_(progress) {
        browser_.readOnceWhenAsked();
    }

    // The file types listed, a pattern of core/FilePatterns.h.
    void setPattern(const QString& pattern) { browser_.files().setPattern(pattern); }
    // Reads the folders the command names side by side, before they are selected.
    void readAhead(const QStringList& dirs) { browser_.readAhead(dirs); }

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

    // The final flush is a phase of the progress line of its own, with what
    // is left to write, so that a long wait for a slow disk is never silent.
    void waitFor(const std::function<void()>& work) override;
    void waitWhileComparing(const std::function<void()>& work) override;
    // What the progress line says while waitFor waits, in place of what is
    // left to write to disk (for a wait that is no flush).
    void sayWhileWaiting(const QString& text) { waiting_ = text; }

private:
    // Runs work aside, saying what text() says until it ends.
    void waitSaying(const std::function<void()>& work, const std::function<QString()>& text);

    ProgressLine& progress_;
    core::HeadlessBrowser browser_;
    float progressMax_ = 100;
    float progressValue_ = 0;
    QString waiting_;
};

}  // namespace cli
