#pragma once

#include <QString>

namespace platform {

// Whether a folder can be opened, the one rule for the folder browser, the
// headless window and the file list: throws PlatformError(operation,
// {folder}, reason) with "No such folder" when there is no folder at the path
// (an empty path or a file included) and "Permission denied" when it cannot be
// read.
void requireOpenableFolder(const QString& folder, const QString& operation);

}  // namespace platform
