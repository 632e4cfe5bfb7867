#pragma once

// How the output folder's copies reach the disk on Unix systems; for
// platform/ alone.
#include <memory>
#include <mutex>

#include "platform/OutputFolder.h"

namespace platform {

class OutputFolder::WriteOut {
public:
    WriteOut();
    ~WriteOut();
    WriteOut(const WriteOut&) = delete;
    WriteOut& operator=(const WriteOut&) = delete;

    // Starts writing out the complete copy open at fd, without waiting for
    // it; the caller keeps fd and may close it at once.
    void start(int fd);

    // Writes out everything copied into the folder open at folder, and waits
    // for it. Returns 0 or the errno of the failure.
    int finish(int folder);

private:
    // Where the system can start a file's write-out, the thread that does it
    // (made with the first copy) and its queue.
    struct Queue;
    std::once_flag made_;
    std::unique_ptr<Queue> queue_;
};

}  // namespace platform
