#pragma once
// Grip editing as a user does it with the mouse: grip k of an entity dragged by a displacement,
// through the entity's own grip virtuals (getGripPoints to find it, moveGripPointsAt to move it).
// The grips of the other selected entities that lie on it are hot with it and move too. The change
// is one step to undo, as a command is.

#include "cad/Database.h"

#include <optional>
#include <string>
#include <string_view>

namespace cad {

// Moves grip `indexText` (a whole number from 0) of the entity "#handle" by the displacement "dx,dy"
// or "dx,dy,dz" in user coordinates, and with it every grip of the pick-first set's other entities
// that lies on that grip. The message of what failed (of the gripped entity), or nothing.
std::optional<std::string> moveEntityGrip(Database& db, std::string_view handleText,
                                          std::string_view indexText, std::string_view offsetText);

} // namespace cad
