#pragma once

// How the output folder's copies reach the disk on Unix systems; for
// platform/ alone.
#include <chrono>
#include <memory>

#include "platform/outputfolder/OutputFolder.h"

namespace platform {

class OutputFolder::WriteOut {
public:
    WriteOut();
    ~WriteOut();
    WriteOut(const WriteOut&) = delete;
    WriteOut& operator=(const WriteOut&) = delete;

    // Waits until the copies not yet on the disk leave room for one more.
    // Returns false as soon as the program is asked to end.
    bool waitForRoom();

    // Starts writing out the complete copy of size bytes open at fd, without
    // waiting for it; the caller keeps fd and may close it at once. A size
    // of 0 (also a copy that shares its blocks) has nothing to write.
    void start(int fd, qint64 size);

    // How far the copies started have reached the disk, once it differs from
    // seen or atMost has passed.
    WriteProgress waitForProgress(const WriteProgress& seen,
                                  std::chrono::milliseconds atMost) const;

    // Writes out everything copied into the folder open at folder, and waits
    // for it. Returns 0 or the errno of the failure.
    int finish(int folder);

private:
    // Where the system can write out one file and tell when it is done, the
    // thread that does it and its queue; elsewhere a count of the copies.
    struct Queue;
    std::unique_ptr<Queue> queue_;
};

}  // namespace platform
