#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/RunAside.h"
#include "platform/outputfolder/WriteBack.h"
#include "platform/outputfolder/WriteCount_p.h"
#include "platform/outputfolder/WriteOut_p.h"

// Unix systems without a way to start one file's write-out: the flush at the
// end of the gathering writes out everything.
namespace platform {

struct OutputFolder::WriteOut::Queue : WriteCount {};

OutputFolder::WriteOut::WriteOut() : queue_(std::make_unique<Queue>()) {}
OutputFolder::WriteOut::~WriteOut() = default;

bool OutputFolder::WriteOut::waitForRoom() {
    return true;
}

void OutputFolder::WriteOut::start(int, qint64) {
    queue_->add();
}

WriteProgress OutputFolder::WriteOut::waitForProgress(const WriteProgress& seen,
                                                      std::chrono::milliseconds atMost) const {
    return queue_->waitForChange(seen, atMost);
}

int OutputFolder::WriteOut::finish(int folder) {
    const int fd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return errno;
    }
    return callUnlessInterrupted([fd] {
        ::sync();
        const int error = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return error;
    });
}

qint64 unwrittenBytes() {
    return -1;
}

}  // namespace platform
