#pragma once

#include <QString>

// Where the map list hand-off files live: Sorvind's runtime folder
// (platform/OwnFolders.h). Each main window keeps its temp.dat in a folder of
// its own inside it (core/HandOffFolder.h).
namespace core {

// The folder that holds every window's hand-off folder. Throws
// platform::PlatformError when it exists but is a link, not a folder, or not
// this user's alone.
QString handOffPlace();
// The same, making the folder (open to this user only) when it is missing.
QString makeHandOffPlace();

}  // namespace core
