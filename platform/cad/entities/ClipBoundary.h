#pragma once
// A closed polygon in plan (x and y) that clips what a block reference shows: which points lie
// inside it (its edges count as inside), where a segment crosses it, and whether a box meets it.

#include "geom/Extents3d.h"
#include "geom/Point2d.h"

#include <vector>

namespace cad {

class ClipBoundary {
public:
    explicit ClipBoundary(std::vector<geom::Point2d> polygon);

    const std::vector<geom::Point2d>& polygon() const { return m_polygon; }
    bool contains(const geom::Point2d& point) const;
    // The parameters (0 to 1, in order, without repeats) where the segment from a to b crosses
    // the polygon's edges.
    std::vector<double> crossings(const geom::Point2d& a, const geom::Point2d& b) const;
    // Whether the box (in plan) meets the polygon's box.
    bool meetsBox(const geom::Extents3d& box) const;

private:
    std::vector<geom::Point2d> m_polygon;
    double m_minX, m_minY, m_maxX, m_maxY;
};

} // namespace cad
