// XLINE and RAY: 10 the point the line runs through (a ray's start), 11 its direction.
#include "cad/KeptItemReader.h"
#include "cad/KeptKindDrawing.h"
#include "cad/graphics/WorldDraw.h"

namespace cad {

namespace {

// Reads the first point (10) and the first direction (11), and passes them to draw only when both
// are present and the direction has length; otherwise nothing is drawn and the result is false.
// The direction is passed without being normalized.
template <class Draw> bool drawUnboundedLine(const ResBuf* items, Draw draw) {
    const KeptItemReader reader(items);
    const std::optional<geom::Point3d> point = reader.firstPoint(10);
    const std::optional<geom::Point3d> direction = reader.firstPoint(11);
    if (!point || !direction || direction->asVector().isZeroLength())
        return false;
    draw(*point, direction->asVector());
    return true;
}

} // namespace

// An XLINE runs both ways from its point, along its direction.
bool drawConstructionLine(const ResBuf* items, WorldGeometry& geometry) {
    return drawUnboundedLine(items, [&geometry](const geom::Point3d& through, const geom::Vector3d& along) {
        geometry.infiniteLine(through, along);
    });
}

// A RAY starts at its point and runs only along its direction.
bool drawRay(const ResBuf* items, WorldGeometry& geometry) {
    return drawUnboundedLine(items, [&geometry](const geom::Point3d& start, const geom::Vector3d& along) {
        geometry.ray(start, along);
    });
}

} // namespace cad
