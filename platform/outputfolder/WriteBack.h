#pragma once

#include <QtGlobal>

namespace platform {

// The bytes the system has still to write to its disks (all of them, not one
// folder's alone), where it tells; -1 where it does not.
qint64 unwrittenBytes();

}  // namespace platform
