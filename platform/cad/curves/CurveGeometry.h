#pragma once
// Measuring along a line, arc, circle, lightweight, 2-D or 3-D polyline: its ends and length, the
// distance, parameter and point at any place on it, the closest point, the polyline segment a point
// lies on and the derivative there. Built on the entity's curve pieces; a point lies on the curve
// when it is within the global tolerance of it.
//
// Parameters follow the host: a line runs from 0 to its length, an arc from its start angle to its
// end angle (past 2pi when it crosses the X axis), a circle from 0 to 2pi, a polyline from 0 to its
// number of segments, a vertex index plus the fraction of the segment's length beyond it.

#include "cad/entities/CurvePieces.h"
#include "cad/entities/PolylineShape.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <optional>
#include <vector>

namespace cad {

class Entity;

class CurveGeometry {
public:
    // The geometry of a curve entity as its kind describes it (Curve::geometry), or nothing for an
    // entity that is not a curve.
    static std::optional<CurveGeometry> of(const Entity& entity);
    // A curve of one piece between the given ends, its parameter starting at `startParam`: a line's
    // runs along its length, an arc's along its angle.
    static CurveGeometry ofPiece(const CurvePiece& piece, const geom::Point3d& start,
                                 const geom::Point3d& end, double startParam);
    // A polyline's segments, one parameter unit each.
    static CurveGeometry ofPolyline(const PolylineShape& shape);
    // Straight segments through points in space (a 3-D polyline), one parameter unit each; a closed
    // one's area is that of its outline seen square to its plane.
    static CurveGeometry ofPoints(const std::vector<geom::Point3d>& points, bool closed);

    geom::Point3d startPoint() const;
    geom::Point3d endPoint() const;
    double length() const;
    double startParam() const;
    double endParam() const;

    // Each gives nothing for a point off the curve, or a distance or parameter beyond its ends.
    std::optional<double> distAtPoint(const geom::Point3d& point) const;
    std::optional<geom::Point3d> pointAtDist(double dist) const;
    std::optional<double> paramAtPoint(const geom::Point3d& point) const;
    std::optional<geom::Point3d> pointAtParam(double param) const;
    std::optional<double> distAtParam(double param) const;
    // The index of the polyline segment the point lies on (0 for the other kinds); at a vertex the
    // segment that starts there, at the last vertex of an open polyline its last segment.
    std::optional<unsigned int> segmentAtPoint(const geom::Point3d& point) const;
    // The derivative with respect to the parameter, pointing along the curve; nothing off the curve
    // and on a curve of no length.
    std::optional<geom::Vector3d> firstDerivAtPoint(const geom::Point3d& point) const;

    // The point of the curve nearest to `point`. Extended, an open curve's first and last pieces
    // stand for their whole lines or circles.
    geom::Point3d closestPointTo(const geom::Point3d& point, bool extend = false) const;
    // The area inside a closed polyline or a circle, in its plane; nothing for an open curve.
    std::optional<double> area() const;

private:
    // One segment of the curve: a piece, or a polyline segment of no length that stays at its vertex.
    struct Span {
        geom::Point3d start;
        geom::Point3d end;
        std::optional<CurvePiece> piece;
        // A clockwise polyline arc: its piece runs from `end` to `start`.
        bool reversed = false;
        double length = 0;
        double startDist = 0;
        double startParam = 0;
        double paramSpan = 0;
    };
    struct Place {
        unsigned int span = 0;
        double fraction = 0;
    };

    void addSpan(Span span);
    // A polyline of one vertex, or none, is a point: a span of no length at `at` when there is none.
    void keepAPoint(const geom::Point3d& at);
    geom::Point3d pointOf(const Place& place) const;
    // The fraction of `span` nearest to `point`.
    double closestFraction(const Span& span, const geom::Point3d& point) const;
    std::optional<Place> placeOfPoint(const geom::Point3d& point) const;
    std::optional<Place> placeOfDist(double dist) const;
    std::optional<Place> placeOfParam(double param) const;

    std::vector<Span> m_spans;
    bool m_closed = false;
    std::optional<double> m_area;
};

} // namespace cad
