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

    const std::vector<Point3d>& controlPoints() const { return m_controlPoints; }
    const std::vector<double>& knots() const { return m_knots; }
    double startParam() const { return m_knots[static_cast<std::size_t>(m_degree)]; }
    double endParam() const { return m_knots[m_controlPoints.size()]; }
    Point3d pointAt(double param) const;
    // Points along the curve from its start to its end, `perSpan` evenly spaced in each knot span
    // (both ends of the curve included).
    std::vector<Point3d> samples(int perSpan) const;
    // The same samples with, between them in order along the curve, its points of least and
    // greatest x, y and z: the box of these points is the curve's own.
    std::vector<Point3d> samplesWithExtremes(int perSpan) const;

private:
    BSpline() = default;
    // The parameters of `samples`.
    std::vector<double> sampleParams(int perSpan) const;

    int m_degree = 0;
    std::vector<Point3d> m_controlPoints;
    std::vector<double> m_knots;
    std::vector<double> m_weights;
};

} // namespace geom
