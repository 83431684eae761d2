#pragma once
// A B-spline curve of any degree, rational when it has weights: the curve the control points,
// knots and weights of a file's spline describe, evaluated by de Boor's algorithm.

#include "geom/Point3d.h"

#include <optional>
#include <vector>

namespace geom {

class BSpline {
public:
    // None when the parts do not make a curve: a degree below 1, fewer control points than the
    // degree plus one, a knot count other than the control points plus the degree plus one, knots
    // that decrease or leave no span, or a weight count other than none or one per control point
    // (a weight of zero or below included).
    static std::optional<BSpline> make(int degree, std::vector<Point3d> controlPoints,
                                       std::vector<double> knots, std::vector<double> weights = {});
    // Clamped at both ends with evenly spaced inner knots: the curve from the first control point to
    // the last that a spline without knots of its own takes.
    static std::optional<BSpline> clamped(int degree, std::vector<Point3d> controlPoints);

    double startParam() const { return m_knots[static_cast<std::size_t>(m_degree)]; }
    double endParam() const { return m_knots[m_controlPoints.size()]; }
    Point3d pointAt(double param) const;
    // Points along the curve from its start to its end, `perSpan` evenly spaced in each knot span
    // (both ends of the curve included).
    std::vector<Point3d> samples(int perSpan) const;

private:
    BSpline() = default;

    int m_degree = 0;
    std::vector<Point3d> m_controlPoints;
    std::vector<double> m_knots;
    std::vector<double> m_weights;
};

} // namespace geom
