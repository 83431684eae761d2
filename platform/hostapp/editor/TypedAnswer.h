#pragma once
// How the texts a user types at a prompt read as values: numbers, points and entity handles. Each
// reader takes the whole text (blanks around it ignored) or nothing.

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <optional>
#include <string_view>

namespace cad {

// A decimal number: [sign] digits [. digits] [e [sign] digits], with digits on at least one side of
// the point.
std::optional<double> readTypedReal(std::string_view text);
// A whole number without a point or exponent, of any size.
std::optional<double> readTypedWholeNumber(std::string_view text);
// "x,y" or "x,y,z" (z 0 when left out), each part a number as readTypedReal takes it.
std::optional<geom::Point3d> readTypedPoint(std::string_view text);
// "#" followed by an entity's handle in hex ("#1F").
std::optional<Handle> readTypedHandle(std::string_view text);

} // namespace cad
