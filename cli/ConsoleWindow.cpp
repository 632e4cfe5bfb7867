#include "cli/ConsoleWindow.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/OutputFolder.h"
#include "platform/RunAside.h"

namespace cli {

void ConsoleWindow::setBrowserPath(const QString& path) {
    browser_.moveTo(path);
}

void ConsoleWindow::setProgressValue(float value) {
    progressValue_ = value;
    progress_.update(value, progressMax_);
}

void ConsoleWindow::waitFor(const std::function<void()>& work) {
    platform::runAside(work, [&](const std::atomic<bool>& done) {
        while (!done) {
            const qint64 left = platform::unwrittenBytes();
            progress_.say(!waiting_.isEmpty() ? waiting_
                          : left < 0
                              ? QByteArray("writing to disk")
                              : "writing to disk: " + QByteArray::number(left >> 20) + " MiB left");
            for (int i = 0; i < 20 && !done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
}

}  // namespace cli
