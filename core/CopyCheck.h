#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/Journal.h"

// The copies of a gathering read back from the device once flushed: the
// device's own word that it holds what it took. A failing or fake-capacity
// stick takes every write and gives back other bytes later.
namespace core {

// Reads each of copies (made in the folder out) back from the device, not
// from the system's cache, and compares its digest with the one recorded
// from its source. onProgress(done) is called on the calling thread as the
// copies are read, onWait now and then while none is (a window repaints).
// Returns early, with nothing thrown, once the program is asked to end or to
// stop (platform::interruption()). Throws platform::PlatformError naming the
// first copy that reads back other bytes than were written, or that cannot
// be read back.
void checkOnDevice(const QString& out, const QList<JournalCopy>& copies,
                   const std::function<void(qsizetype done)>& onProgress,
                   const std::function<void()>& onWait);

}  // namespace core
