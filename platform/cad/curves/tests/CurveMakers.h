#pragma once
// Makers of the curve entities the curve tests measure and offset: each call makes a new entity,
// not in a database, that the caller owns.

#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"

#include <functional>
#include <vector>

namespace testsupport {

using Make = std::function<cad::Entity*()>;

inline Make line(geom::Point3d a, geom::Point3d b, geom::Vector3d normal = geom::Vector3d::kZAxis) {
    return [=] {
        auto* made = new cad::Line(a, b);
        made->setNormal(normal);
        return made;
    };
}

inline Make arc(geom::Point3d center, double radius, double start, double end) {
    return [=] { return new cad::Arc(center, radius, start, end); };
}

inline Make circle(geom::Point3d center, double radius) {
    return [=] { return new cad::Circle(center, radius); };
}

struct Vertex {
    geom::Point2d point;
    double bulge = 0;
};

// A lightweight polyline, or a 2-D one, of these vertices (widths 0).
template <class Kind = cad::Polyline> Make polyline(std::vector<Vertex> vertices, bool closed = false) {
    return [=] {
        cad::PolylineShape shape;
        for (const Vertex& vertex : vertices)
            shape.vertices.push_back({vertex.point, 0, 0, vertex.bulge});
        shape.flags = closed ? cad::PolylineShape::kClosedFlag : 0;
        auto* made = new Kind;
        made->setShape(shape);
        return made;
    };
}

// The shape of a lightweight or a 2-D polyline; null for entities of other kinds.
inline const cad::PolylineShape* polylineShapeOf(const cad::Entity& entity) {
    if (const auto* polyline = cad::rxCast<cad::Polyline>(&entity))
        return &polyline->shape();
    if (const auto* polyline = cad::rxCast<cad::Polyline2d>(&entity))
        return &polyline->shape();
    return nullptr;
}

} // namespace testsupport
