/*
 * Offsets each built-in curve and gives a dispatching entry point. Lines shift sideways, arcs and
 * circles keep their centre and change radius, and polylines hand their shape to
 * offsetPolylineShape; each builder returns null when no curve remains. giveOffset then copies the
 * source's properties onto the result and passes the raw pointer, owned by the caller, out through
 * the vector, or reports InvalidInput.
 */
#include "cad/curves/OffsetCurves.h"

#include "cad/curves/PolylineOffset.h"
#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "geom/Tolerance.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace cad {

namespace {

std::unique_ptr<Entity> offsetLine(const Line& line, double distance) {
    // The right of the direction of travel, seen from the tip of the normal.
    const geom::Vector3d side = (line.endPoint() - line.startPoint()).crossProduct(line.normal());
    // A zero cross product means a line of no length or one running along its normal, which has no
    // side to move to.
    if (side.isZeroLength())
        return nullptr;
    // Unit side times distance, e.g. a line from (0,0) to (10,0) with normal +Z: (10,0,0) ×
    // (0,0,1) = (0,-10,0), so distance 2 moves it to y = -2.
    const geom::Vector3d shift = side.normal() * distance;
    auto offset = std::make_unique<Line>(line.startPoint() + shift, line.endPoint() + shift);
    offset->setNormal(line.normal());
    offset->setThickness(line.thickness());
    return offset;
}

// The radius of an arc or circle offset by `distance`; nothing when it vanishes.
std::optional<double> offsetRadius(double radius, double distance) {
    const double offset = radius + distance;
    // A radius at or below the global point tolerance counts as vanished, e.g. radius 5 offset by
    // -5 gives 0 and nothing.
    return offset > geom::Tolerance::global().equalPoint ? std::optional(offset) : std::nullopt;
}

std::unique_ptr<Entity> offsetArc(const Arc& arc, double distance) {
    const auto radius = offsetRadius(arc.radius(), distance);
    if (!radius)
        return nullptr;
    // Keeps the centre, angles, normal and thickness; only the radius changes.
    auto offset = std::make_unique<Arc>(arc.center(), *radius, arc.startAngle(), arc.endAngle());
    offset->setNormal(arc.normal());
    offset->setThickness(arc.thickness());
    return offset;
}

std::unique_ptr<Entity> offsetCircle(const Circle& circle, double distance) {
    const auto radius = offsetRadius(circle.radius(), distance);
    if (!radius)
        return nullptr;
    auto offset = std::make_unique<Circle>(circle.center(), *radius);
    offset->setNormal(circle.normal());
    offset->setThickness(circle.thickness());
    return offset;
}

// A polyline of the source's own kind (a plain one for classes derived from it).
template <class Kind> std::unique_ptr<Entity> offsetPolyline(const Kind& polyline, double distance) {
    auto shape = offsetPolylineShape(polyline.shape(), distance);
    if (!shape)
        return nullptr;
    auto offset = std::make_unique<Kind>();
    // Only the lightweight kind copies its constant width; the 2-D kind gets just the offset
    // shape.
    if constexpr (std::is_same_v<Kind, Polyline>)
        offset->setConstantWidth(polyline.constantWidth());
    offset->setShape(std::move(*shape));
    return offset;
}

// The offset, if any remains, with the source's properties.
Status giveOffset(const Entity& source, std::unique_ptr<Entity> offset, std::vector<Entity*>& offsets) {
    if (!offset)
        return Status::InvalidInput;
    // Properties are copied before ownership leaves; release hands the raw pointer to `offsets`,
    // and the caller must delete it.
    offset->setPropertiesFrom(source);
    offsets.push_back(offset.release());
    return Status::Ok;
}

} // namespace

Status offsetCurves(const Entity& curve, double distance, std::vector<Entity*>& offsets) {
    // Entities that are not curves give NotApplicable and leave `offsets` untouched.
    if (const auto* asCurve = rxCast<Curve>(&curve))
        return asCurve->getOffsetCurves(distance, offsets);
    return Status::NotApplicable;
}

// Each override pairs its builder with giveOffset, so a null result becomes InvalidInput with
// `offsets` unchanged.
Status Line::getOffsetCurves(double distance, std::vector<Entity*>& offsets) const {
    return giveOffset(*this, offsetLine(*this, distance), offsets);
}

Status Arc::getOffsetCurves(double distance, std::vector<Entity*>& offsets) const {
    return giveOffset(*this, offsetArc(*this, distance), offsets);
}

Status Circle::getOffsetCurves(double distance, std::vector<Entity*>& offsets) const {
    return giveOffset(*this, offsetCircle(*this, distance), offsets);
}

Status Polyline::getOffsetCurves(double distance, std::vector<Entity*>& offsets) const {
    return giveOffset(*this, offsetPolyline(*this, distance), offsets);
}

Status Polyline2d::getOffsetCurves(double distance, std::vector<Entity*>& offsets) const {
    return giveOffset(*this, offsetPolyline(*this, distance), offsets);
}

} // namespace cad
