#pragma once
// Point answers with an object snap modifier, as a user types them at a point prompt: "END 10,20"
// snaps to the end nearest to 10,20 of the entity under the pick aperture there. The entity gives
// its snap points through its own getOsnapPoints; the one nearest to the aperture's point is taken.
// Modifiers: END, MID, CEN, INS, PER, NEA (any letter case).

#include "geom/Point3d.h"

#include <optional>
#include <string_view>

namespace cad {

struct SnappedAnswer {
    // Whether the text is a snap modifier followed by a point.
    bool isSnap = false;
    // The snapped point in user coordinates; empty when the aperture holds no entity or the entity
    // offers no point of that mode.
    std::optional<geom::Point3d> point;
};

// Reads "MODIFIER x,y[,z]" in the working drawing; `last` (user coordinates) is the point the snap
// measures from where the mode needs one (perpendicular), else the aperture's point.
SnappedAnswer readSnappedPoint(std::string_view text, const geom::Point3d* last = nullptr);

} // namespace cad
