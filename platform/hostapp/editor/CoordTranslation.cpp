/*
 * Maps each coordinate-system code to a matrix that carries that system to world, then composes
 * two of these so a point goes from one system through world into the other. The user and display
 * matrices come from the current document's state in DocumentViews.
 */
#include "hostapp/editor/CoordTranslation.h"

#include "cad/Vocabulary.h"
#include "geom/Matrix3d.h"
#include "hostapp/editor/DocumentViews.h"

#include <optional>

namespace cad {

namespace {

// World gives the identity matrix; the user and display systems read the current document's state.
// Any other code gives nullopt, which translateCoords turns into RTERROR before it writes
// `result`.
std::optional<geom::Matrix3d> toWorld(int code) {
    switch (code) {
    case kWorldCoords:
        return geom::Matrix3d{};
    case kUserCoords:
        return DocumentViews::instance().currentUcs().toWorld();
    case kDisplayCoords:
        return DocumentViews::instance().currentView().displayToWorld();
    default:
        return std::nullopt;
    }
}

} // namespace

int translateCoords(const geom::Point3d& point, int from, int to, bool displacement, geom::Point3d& result) {
    const std::optional<geom::Matrix3d> fromToWorld = toWorld(from);
    const std::optional<geom::Matrix3d> toToWorld = toWorld(to);
    if (!fromToWorld || !toToWorld)
        return RTERROR;
    // Applied right to left, this takes `from` to world and then world to `to`. When `from` equals
    // `to`, the product is the identity.
    const geom::Matrix3d xform = toToWorld->inverse() * *fromToWorld;
    // A displacement is transformed as a vector, so the matrix's translation part does not move
    // it.
    result = displacement ? point.asVector().transformedBy(xform).asPoint() : point.transformedBy(xform);
    return RTNORM;
}

} // namespace cad
