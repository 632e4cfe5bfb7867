#pragma once

#include <QFile>
#include <QString>

// Opening a window's own hand-off file, shared by the reader and the writer:
// platform::openRegularFile, with the reasons in the map list's words.
namespace core {

// Opens path as file, read-only or write-only (then made when missing and
// emptied), without following a link in its place: a link is refused, and so
// is anything that is not a regular file (a pipe or a device is not even
// waited on). Throws platform::PlatformError ("Read file", "Write file") with
// the reason in the map list's words when it cannot.
void openOwnFile(QFile& file, const QString& path, QIODevice::OpenMode mode);

}  // namespace core
