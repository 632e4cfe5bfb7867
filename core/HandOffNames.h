#pragma once

#include <QString>
#include <optional>

namespace core {

// Why the hand-off file could not give name back exactly (a line break or
// another control character, a character the system's encoding cannot store),
// as a sentence for the user that names the map; nothing when it can.
std::optional<QString> mapNameProblem(const QString& name);

}  // namespace core
