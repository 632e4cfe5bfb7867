#pragma once

#include <QFile>
#include <QString>
#include <optional>

// Sorvind's own folders, one per kind of thing it keeps for itself, and the
// rule each obeys: a folder of this user's alone, never a link. Another user
// must not be able to choose, read or replace what Sorvind keeps there.
namespace platform {

// What lives only while Sorvind runs (the map list hand-off files): under
// $XDG_RUNTIME_DIR where the system has one, else sorvind-<uid> in the
// temporary folder, which may be every user's. Not made here.
QString runtimeFolder();

// What Sorvind may lose and work out again (the digests of the shots in a
// collection): $XDG_CACHE_HOME/sorvind (~/.cache/sorvind), on Windows
// %LOCALAPPDATA%\Sorvind. Not made here.
QString cacheFolder();

// What Sorvind keeps from one start to the next (the journals of gatherings):
// $XDG_STATE_HOME/sorvind (~/.local/state/sorvind), on Windows
// %LOCALAPPDATA%\Sorvind. Not made here.
QString stateFolder();

// Throws PlatformError unless folder is a folder of this user's alone (not a
// link, nobody else's, open to nobody else).
void checkOwnFolder(const QString& folder);

// Makes folder (its parent must exist) open to this user only when it is
// missing, then checks it as checkOwnFolder does. Returns folder.
QString makeOwnFolder(const QString& folder);

// folder, checked as checkOwnFolder does, when anything stands at its path (a
// dangling link included); nothing when it is missing.
std::optional<QString> existingOwnFolder(const QString& folder);

// Throws PlatformError unless file, open, is this user's and nobody else may
// write it: what another user wrote must never be believed.
void checkOwnFile(const QFile& file);

}  // namespace platform
