/*
 * Hands progress values to the progress line and keeps that line current while a long piece of
 * work runs. Both waits go through waitSaying and differ only in their text, which is asked for
 * anew at each redraw.
 */
#include "cli/ConsoleWindow.h"

#include "cli/Texts.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/RunAside.h"
#include "platform/outputfolder/OutputFolder.h"

namespace cli {

void ConsoleWindow::setBrowserPath(const QString& path) {
    browser_.moveTo(path);
}

void ConsoleWindow::setProgressValue(float value) {
    // Kept even when the progress line skips the redraw, so progressValue() returns the latest
    // value.
    progressValue_ = value;
    progress_.update(value, progressMax_);
}

void ConsoleWindow::waitFor(const std::function<void()>& work) {
    waitSaying(work, [this] {
        if (!waiting_.isEmpty()) {
            return waiting_;
        }
        const qint64 left = platform::unwrittenBytes();
        // The shift rounds down to whole MiB: 3,500,000 bytes left reads as 3, anything under
        // 1,048,576 as 0.
        return left < 0 ? Texts::tr("writing to disk")
                        : Texts::tr("writing to disk: %1 MiB left").arg(left >> 20);
    });
}

void ConsoleWindow::waitWhileComparing(const std::function<void()>& work) {
    waitSaying(work, [] { return Texts::tr("comparing with the collection"); });
}

void ConsoleWindow::waitSaying(const std::function<void()>& work,
                               const std::function<QString()>& text) {
    platform::runAside(work, [&](const std::atomic<bool>& done) {
        while (!done) {
            progress_.say(text());
            // The line says it anew every 200 ms; the end of a short wait is
            // seen within a millisecond.
            for (int i = 0; i < 200 && !done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });
}

}  // namespace cli
