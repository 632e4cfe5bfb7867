#pragma once

#include <QString>
#include <optional>

// The names Windows refuses for a file or a folder, or takes for another:
// characters it does not allow, a name ending in a dot or a space (which it
// drops, so that "shots." is the folder "shots"), and the names of its
// devices (CON, NUL, COM1 and the rest, with any extension: "nul.txt" is NUL).
// The rules are Windows', whatever system asks; only a Windows build applies
// them to a path the user gives.
namespace platform {

// Why Windows refuses name, one part of a path, in words that follow the name
// ("ends in a dot or a space, which Windows drops from a name"); nullopt when
// it takes the name.
std::optional<QString> whyWindowsRefusesName(const QString& name);

// The first part of path (separated by / or \) that Windows refuses, with
// why: "\"shots.\" ends in a dot or ...". The drive ("C:") and the server and
// share of a network path are no names; "." and ".." are the folder itself
// and the one above. nullopt when Windows takes every part.
std::optional<QString> whyWindowsRefusesPath(const QString& path);

}  // namespace platform
