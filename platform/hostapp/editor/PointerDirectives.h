#pragma once
// The host directives by which a script points at the drawing while no command runs, as a user's
// mouse would: selecting an entity into the pick-first set, right-clicking the selection and
// choosing an item of its object context menu, double-clicking an entity. Each returns a failure
// message, or nothing when it worked. The forms are in host/cadhost/README.md.

#include <optional>
#include <string>

namespace cad {

// `(select ENTITY)`: the entity at a point "x,y" or of a handle "#1F" joins the pick-first set.
std::optional<std::string> selectDirective(const std::string& entity);
// `(rightclick "TEXT")`: the object context menu of the pick-first set, item TEXT chosen.
std::optional<std::string> rightClickDirective(const std::string& itemText);
// `(dblclick x,y)`: a left double-click on the current drawing view at the pixel of the point goes
// to the modules' message filters; when none handled it, the double-click edit of the entity under
// the pick box, if any, runs with the point.
std::optional<std::string> doubleClickDirective(const std::string& point);

} // namespace cad
