#include <unistd.h>

#include <cerrno>

#include "platform/WriteBack.h"
#include "platform/WriteOut.h"

// Unix systems without a way to start one file's write-out: the flush at the
// end of the run writes out everything.
namespace platform {

struct OutputFolder::WriteOut::Queue {};

OutputFolder::WriteOut::WriteOut() = default;
OutputFolder::WriteOut::~WriteOut() = default;

void OutputFolder::WriteOut::start(int) {}

int OutputFolder::WriteOut::finish(int folder) {
    ::sync();
    return ::fsync(folder) == 0 ? 0 : errno;
}

qint64 unwrittenBytes() {
    return -1;
}

}  // namespace platform
