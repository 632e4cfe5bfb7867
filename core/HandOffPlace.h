#pragma once

#include <QString>

// Where the map list hand-off files live: a folder of Sorvind's own, under the
// user's runtime folder ($XDG_RUNTIME_DIR) where the system has one, else under
// the per-user temporary folder. Each main window keeps its temp.dat in a
// folder of its own inside it (core/WindowHandOff.h).
namespace core {

// The folder that holds every window's hand-off folder. Throws
// platform::PlatformError when it exists but is a link, not a folder, or not
// this user's alone.
QString handOffFolder();
// The same, making the folder (open to this user only) when it is missing.
QString makeHandOffFolder();

// Throws platform::PlatformError unless folder is a folder of this user's
// alone (not a link, nobody else's, open to nobody else).
void checkOwnFolder(const QString& folder);
// Makes folder (its parent must exist) open to this user only when it is
// missing, then checks it as checkOwnFolder does. Returns folder.
QString makeOwnFolder(const QString& folder);

}  // namespace core
