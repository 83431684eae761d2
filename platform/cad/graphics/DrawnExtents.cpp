#include "cad/graphics/DrawnExtents.h"

#include "cad/graphics/GraphicsRecorder.h"
#include "geom/Angles.h"
#include "shared/TextMetrics.h"

#include <cmath>
#include <limits>

namespace cad {

namespace {

// The arc's points at its ends and wherever a coordinate turns (the point's derivative along that
// axis is zero) within its sweep.
void addArc(geom::Extents3d& box, const shared::RecordedArc& placed, const geom::Matrix3d& xform) {
    shared::RecordedArc arc = placed;
    arc.center = placed.center.transformedBy(xform);
    arc.majorAxis = placed.majorAxis.transformedBy(xform);
    arc.minorAxis = placed.minorAxis.transformedBy(xform);
    const auto pointAt = [&arc](double t) {
        return arc.center + arc.majorAxis * std::cos(t) + arc.minorAxis * std::sin(t);
    };
    const double low = std::min(arc.start, arc.start + arc.sweep);
    const double high = std::max(arc.start, arc.start + arc.sweep);
    box.addPoint(pointAt(low));
    box.addPoint(pointAt(high));
    const double majors[3] = {arc.majorAxis.x, arc.majorAxis.y, arc.majorAxis.z};
    const double minors[3] = {arc.minorAxis.x, arc.minorAxis.y, arc.minorAxis.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Turning points at t0 + k pi; the first at or after the sweep's low end.
        const double t0 = std::atan2(minors[axis], majors[axis]);
        double t = t0 + std::ceil((low - t0) / geom::kPi) * geom::kPi;
        for (; t <= high; t += geom::kPi)
            box.addPoint(pointAt(t));
    }
}

// A line without end reaches infinity along every axis it is not square to: from its point on, a
// ray the way it runs, a construction line both ways.
void addUnboundedLine(geom::Extents3d& box, const shared::GraphicPrimitive& line,
                      const geom::Matrix3d& xform) {
    const geom::Point3d from = line.points[0].transformedBy(xform);
    const geom::Vector3d along = line.points[1].transformedBy(xform) - from;
    const auto farPoint = [&](double sign) {
        const auto reach = [sign](double start, double step) {
            return step == 0 ? start : std::copysign(std::numeric_limits<double>::infinity(), step * sign);
        };
        return geom::Point3d{reach(from.x, along.x), reach(from.y, along.y), reach(from.z, along.z)};
    };
    box.addPoint(from).addPoint(farPoint(1));
    if (line.kind == shared::PrimitiveKind::InfiniteLine)
        box.addPoint(farPoint(-1));
}

} // namespace

std::array<geom::Point3d, 4> textCorners(const shared::RecordedText& text) {
    // The advance is that of one half-width character: the model's width at height and factor 1 is
    // the number of such cells.
    const double cells = shared::textExtentsModel(text.text, 1, 1).width;
    const geom::Vector3d along = text.advance * cells;
    return {text.origin, text.origin + along, text.origin + along + text.up, text.origin + text.up};
}

geom::Extents3d graphicsExtents(const shared::RecordedGraphics& graphics, const geom::Matrix3d& xform) {
    geom::Extents3d box;
    for (const shared::GraphicPrimitive& primitive : graphics) {
        switch (primitive.kind) {
        case shared::PrimitiveKind::Polyline:
        case shared::PrimitiveKind::Polygon:
            for (const geom::Point3d& point : primitive.points)
                box.addPoint(point.transformedBy(xform));
            break;
        case shared::PrimitiveKind::Arc:
            addArc(box, primitive.arc, xform);
            break;
        case shared::PrimitiveKind::Text:
            for (const geom::Point3d& corner : textCorners(primitive.text))
                box.addPoint(corner.transformedBy(xform));
            break;
        case shared::PrimitiveKind::Ray:
        case shared::PrimitiveKind::InfiniteLine:
            addUnboundedLine(box, primitive, xform);
            break;
        }
    }
    return box;
}

Status drawnExtents(const Entity& entity, geom::Extents3d& extents) {
    GraphicsRecorder recorder;
    recorder.setMeasuring(true);
    recorder.geometry().draw(entity);
    extents = graphicsExtents(recorder.graphics());
    return extents.isValid() ? Status::Ok : Status::NotApplicable;
}

} // namespace cad
