#pragma once

#include <QString>

// Where the map list hand-off file lives: temp.dat in a folder of Sorvind's
// own, under the user's runtime folder ($XDG_RUNTIME_DIR) where the system has
// one, else under the per-user temporary folder.
namespace core {

// The hand-off file's path. Throws platform::PlatformError when its folder
// exists but is a link, not a folder, or not this user's alone.
QString handOffPath();
// The same, making the folder (open to this user only) when it is missing.
QString makeHandOffPath();

}  // namespace core
