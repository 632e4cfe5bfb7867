#pragma once

// The write progress of an output folder where the system does not tell when
// a copy is on the disk: each copy counts as written once made. For
// platform/ alone.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/outputfolder/OutputFolder.h"

namespace platform {

class WriteCount {
public:
    void add() {
        {
            const std::lock_guard lock(mutex_);
            ++copies_;
        }
        changed_.notify_all();
    }

    WriteProgress waitForChange(const WriteProgress& seen, std::chrono::milliseconds atMost) const {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, atMost, [&] { return copies_ != seen.copied; });
        return {copies_, double(copies_)};
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    qint64 copies_ = 0;
};

}  // namespace platform
