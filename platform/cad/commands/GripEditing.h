#pragma once
// Grip editing as a user does it with the mouse: grip k of an entity dragged by a displacement,
// through the entity's own grip virtuals (getGripPoints to find it, moveGripPointsAt to move it).
// The change is one step to undo, as a command is.

#include "cad/Database.h"

#include <optional>
#include <string>
#include <string_view>

namespace cad {

// Moves grip `indexText` (a whole number from 0) of the entity "#handle" by the displacement "dx,dy"
// or "dx,dy,dz" in user coordinates. The message of what failed, or nothing.
std::optional<std::string> moveEntityGrip(Database& db, std::string_view handleText, std::string_view indexText,
                                          std::string_view offsetText);

} // namespace cad
