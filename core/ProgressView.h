#pragma once

#include <QString>
#include <functional>

#include "core/FolderView.h"

namespace core {

// How a front end shows a gathering or an undo under way, and waits for it.
class ProgressView {
public:
    virtual ~ProgressView() = default;

    // The progress bar (prbRename): Max and Value read back as written.
    virtual void setProgressMax(float max) = 0;
    virtual float progressValue() const = 0;
    virtual void setProgressValue(float value) = 0;

    // The window's caption, where a window shows the progress too; a front
    // end without a caption has it nowhere.
    virtual void setCaption(const QString& caption) { (void)caption; }

    // Whether the gathering may still be stopped (platform::requestStop): set
    // from before its first copy until it has passed its last check, just
    // before the report. A window offers to stop only meanwhile; a front end
    // that stops by a signal alone has nothing to offer.
    virtual void setStoppable(bool stoppable) { (void)stoppable; }

    // Called now and then while a gathering waits for the disk to take its
    // copies and no progress comes: a window repaints.
    virtual void waitingForDisk() {}

    // Runs work, which touches no window and may take long (a flush to a slow
    // disk), to its end, and rethrows what it throws. A window runs it off its
    // own thread and keeps repainting meanwhile.
    virtual void waitFor(const std::function<void()>& work) { work(); }
    // The same for the gathering's comparison of the selected shots with those
    // the output folder holds, before the first copy (a front end that says
    // what it waits for says so).
    virtual void waitWhileComparing(const std::function<void()>& work) { waitFor(work); }
};

// What the two pipelines, the gathering and its undo, work through: the
// folders and the progress. The command line's window is this alone.
class PipelineView : public FolderView, public ProgressView {};

}  // namespace core
