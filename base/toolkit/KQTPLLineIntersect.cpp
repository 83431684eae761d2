// KQTPLLine's intersections of lines, polylines, arcs and circles, piece by piece.

#include "toolkit/KQTPLLine.h"

#include "toolkit/CKQGeo.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/PieceIntersections.h"
#include "cad/entities/Polyline.h"
#include "geom/Angles.h"

#include <optional>
#include <vector>

namespace {

using cad::CurvePiece;
using geom::Point3d;
using geom::Vector3d;

enum class Kind { Line, Polyline, Arc, Circle };

// An entity as the pieces it is intersected by: one for a line, an arc or a circle, one per
// segment for a polyline.
struct Model {
    Kind kind = Kind::Line;
    bool closed = false;
    std::vector<CurvePiece> pieces;
};

// The classes are tested exactly: an entity of a derived class takes no part.
std::optional<Kind> kindOf(const cad::Entity& entity) {
    const cad::RxClass* cls = entity.isA();
    if (cls == cad::Line::desc())
        return Kind::Line;
    if (cls == cad::Polyline::desc())
        return Kind::Polyline;
    if (cls == cad::Arc::desc())
        return Kind::Arc;
    if (cls == cad::Circle::desc())
        return Kind::Circle;
    return std::nullopt;
}

CurvePiece circleOf(const Point3d& center, double radius, const Vector3d& normal) {
    CurvePiece piece = CurvePiece::arc(center, radius, normal, normal.perpVector().normal(), geom::kTwoPi);
    piece.bounded = false;
    return piece;
}

// The arc that starts at `a`, passes `b` and ends at `c`; nothing when the three points do not
// fix a circle (two of them equal within the global tolerance, as for an arc of no sweep or of a
// whole turn, or all on one line).
std::optional<CurvePiece> arcThrough(const Point3d& a, const Point3d& b, const Point3d& c) {
    if (a.isEqualTo(b) || a.isEqualTo(c) || b.isEqualTo(c))
        return std::nullopt;
    const Vector3d ab = b - a;
    const Vector3d ac = c - a;
    const Vector3d turn = ab.crossProduct(ac);
    const double turnSquared = turn.lengthSqrd();
    if (turn.length() <= geom::Tolerance::global().equalVector * ab.length() * ac.length())
        return std::nullopt;
    // The circumcentre of the triangle; the points run counter-clockwise about `turn`.
    const Vector3d toCenter =
        (turn.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(turn) * ab.lengthSqrd()) /
        (2 * turnSquared);
    const Point3d center = a + toCenter;
    const Vector3d normal = turn.normal();
    const Vector3d startDirection = (a - center).normal();
    const double sweep = startDirection.angleTo(c - center, normal);
    return CurvePiece::arc(center, toCenter.length(), normal, startDirection, sweep);
}

// The arc through its start, middle and end points, as the host's plan polar places them.
std::optional<CurvePiece> boundedArc(const cad::Arc& arc) {
    double sweep = arc.endAngle() - arc.startAngle();
    if (sweep < 0)
        sweep += geom::kTwoPi;
    const auto at = [&](double angle) { return CKQGeo::Polar(arc.center(), angle, arc.radius()); };
    return arcThrough(at(arc.startAngle()), at(arc.startAngle() + sweep / 2), at(arc.endAngle()));
}

// A closed polyline is never extended; an open one's first and last segments become whole lines.
std::vector<CurvePiece> polylineSegments(const cad::Polyline& polyline, bool extended) {
    std::vector<Point3d> vertices(polyline.numVerts());
    for (unsigned int i = 0; i < polyline.numVerts(); ++i)
        polyline.getPointAt(i, vertices[i]);
    std::vector<CurvePiece> segments;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        segments.push_back(CurvePiece::segment(vertices[i], vertices[i + 1]));
    if (polyline.isClosed() && vertices.size() > 1)
        segments.push_back(CurvePiece::segment(vertices.back(), vertices.front()));
    else if (extended && !segments.empty())
        segments.front().bounded = segments.back().bounded = false;
    return segments;
}

std::optional<Model> modelOf(const cad::Entity& entity, bool extended) {
    const std::optional<Kind> kind = kindOf(entity);
    if (!kind)
        return std::nullopt;
    Model model{*kind, false, {}};
    switch (*kind) {
    case Kind::Line: {
        const auto& line = static_cast<const cad::Line&>(entity);
        model.pieces.push_back(CurvePiece::segment(line.startPoint(), line.endPoint()));
        model.pieces.back().bounded = !extended;
        break;
    }
    case Kind::Polyline: {
        const auto& polyline = static_cast<const cad::Polyline&>(entity);
        model.closed = polyline.isClosed();
        model.pieces = polylineSegments(polyline, extended);
        break;
    }
    case Kind::Arc: {
        const auto& arc = static_cast<const cad::Arc&>(entity);
        if (extended) {
            model.pieces.push_back(circleOf(arc.center(), arc.radius(), arc.normal()));
        } else if (const std::optional<CurvePiece> piece = boundedArc(arc)) {
            model.pieces.push_back(*piece);
        }
        break;
    }
    case Kind::Circle: {
        const auto& circle = static_cast<const cad::Circle&>(entity);
        model.pieces.push_back(circleOf(circle.center(), circle.radius(), circle.normal()));
        break;
    }
    }
    return model;
}

// Every piece of `outer` in order, against every piece of `inner` in order; the points are taken
// on the first piece of each pair, as the host's piece intersection does.
void crossPieces(const Model& outer, const Model& inner, cad::Point3dArray& points) {
    for (const CurvePiece& a : outer.pieces)
        for (const CurvePiece& b : inner.pieces)
            cad::intersectPieces(a, b, nullptr, points);
}

bool isCircular(Kind kind) {
    return kind == Kind::Arc || kind == Kind::Circle;
}

// The crossings of the list form: the other entity's polyline segments form the outer loop (also
// against a main polyline); otherwise the main entity's pieces do.
void crossListed(const Model& main, const Model& other, cad::Point3dArray& points) {
    if (other.kind == Kind::Polyline)
        crossPieces(other, main, points);
    else
        crossPieces(main, other, points);
}

// The pairs of the two-entity form, in either order of the arguments; false for the pairs it
// does not handle.
bool crossPair(const Model& first, const Model& second, cad::Point3dArray& points) {
    if (isCircular(first.kind) && isCircular(second.kind)) {
        if (first.kind != Kind::Arc || second.kind != Kind::Arc)
            return false;
        crossPieces(first, second, points);
        return true;
    }
    if (first.kind == Kind::Polyline && second.kind == Kind::Polyline) {
        const bool exchange = !first.closed && second.closed;
        crossPieces(exchange ? second : first, exchange ? first : second, points);
        return true;
    }
    // A polyline's segments form the outer loop; otherwise the line goes first.
    if (second.kind == Kind::Polyline || (first.kind != Kind::Polyline && isCircular(first.kind)))
        crossPieces(second, first, points);
    else
        crossPieces(first, second, points);
    return true;
}

} // namespace

cad::Point3dArray KQTPLLine::GetIntersectWith(cad::ObjectId id, cad::ObjectIdArray ids) {
    cad::Point3dArray points;
    cad::ObjectPtr<cad::Entity> main(id, cad::OpenMode::ForRead);
    if (!main)
        return points;
    const std::optional<Model> mainModel = modelOf(*main, false);
    if (!mainModel || mainModel->kind == Kind::Circle)
        return points;
    for (cad::ObjectId otherId : ids) {
        cad::ObjectPtr<cad::Entity> other(otherId, cad::OpenMode::ForRead);
        if (!other)
            continue;
        if (const std::optional<Model> otherModel = modelOf(*other, false))
            crossListed(*mainModel, *otherModel, points);
    }
    return points;
}

cad::Point3dArray KQTPLLine::GetIntersectWith(cad::ObjectId first, cad::ObjectId second, int mode) {
    if (mode < 0 || mode > 3)
        mode = 0;
    cad::Point3dArray points;
    cad::ObjectPtr<cad::Entity> a(first, cad::OpenMode::ForRead);
    if (!a)
        return points;
    cad::ObjectPtr<cad::Entity> b(second, cad::OpenMode::ForRead);
    if (!b)
        return points;
    const std::optional<Model> modelA = modelOf(*a, mode == 1 || mode == 3);
    const std::optional<Model> modelB = modelOf(*b, mode == 2 || mode == 3);
    if (modelA && modelB)
        crossPair(*modelA, *modelB, points);
    return points;
}
