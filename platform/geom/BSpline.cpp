#include "geom/BSpline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace geom {

std::optional<BSpline> BSpline::make(int degree, std::vector<Point3d> controlPoints,
                                     std::vector<double> knots, std::vector<double> weights) {
    const std::size_t count = controlPoints.size();
    if (degree < 1 || count < static_cast<std::size_t>(degree) + 1 ||
        knots.size() != count + static_cast<std::size_t>(degree) + 1 || !std::ranges::is_sorted(knots) ||
        (!weights.empty() && weights.size() != count) ||
        std::ranges::any_of(weights, [](double weight) { return !(weight > 0); }))
        return std::nullopt;
    BSpline spline;
    spline.m_degree = degree;
    spline.m_controlPoints = std::move(controlPoints);
    spline.m_knots = std::move(knots);
    spline.m_weights = std::move(weights);
    if (!(spline.endParam() > spline.startParam()))
        return std::nullopt;
    return spline;
}

std::optional<BSpline> BSpline::clamped(int degree, std::vector<Point3d> controlPoints) {
    const int count = static_cast<int>(controlPoints.size());
    if (degree < 1 || count < degree + 1)
        return std::nullopt;
    std::vector<double> knots;
    for (int i = 0; i < count + degree + 1; ++i)
        knots.push_back(std::clamp(i - degree, 0, count - degree));
    return make(degree, std::move(controlPoints), std::move(knots));
}

Point3d BSpline::pointAt(double param) const {
    const std::size_t p = static_cast<std::size_t>(m_degree);
    const std::size_t count = m_controlPoints.size();
    param = std::clamp(param, startParam(), endParam());
    // The span [k_s, k_s+1) that holds the parameter, the last non-empty one at the curve's end: the
    // last of spans p to count - 1 whose knot k_s is not past it, found by halving, so that a long
    // spline's thousands of samples do not each walk its knots from the start.
    const double* knots = m_knots.data();
    const std::size_t span =
        static_cast<std::size_t>(std::upper_bound(knots + p + 1, knots + count, param) - knots) - 1;
    // De Boor on homogeneous points (x w, y w, z w, w).
    std::vector<std::array<double, 4>> d(p + 1);
    for (std::size_t j = 0; j <= p; ++j) {
        const std::size_t i = span - p + j;
        const double w = m_weights.empty() ? 1 : m_weights[i];
        const Point3d& c = m_controlPoints[i];
        d[j] = {c.x * w, c.y * w, c.z * w, w};
    }
    for (std::size_t r = 1; r <= p; ++r)
        for (std::size_t j = p; j >= r; --j) {
            const std::size_t i = span - p + j;
            const double low = m_knots[i], high = m_knots[i + p + 1 - r];
            const double alpha = high > low ? (param - low) / (high - low) : 0;
            for (std::size_t k = 0; k < 4; ++k)
                d[j][k] = (1 - alpha) * d[j - 1][k] + alpha * d[j][k];
        }
    const std::array<double, 4>& h = d[p];
    return {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
}

std::vector<double> BSpline::sampleParams(int perSpan) const {
    std::vector<double> params{startParam()};
    for (std::size_t span = static_cast<std::size_t>(m_degree); span < m_controlPoints.size(); ++span) {
        const double low = m_knots[span], high = m_knots[span + 1];
        if (!(high > low))
            continue;
        for (int i = 1; i <= perSpan; ++i)
            params.push_back(low + (high - low) * i / perSpan);
    }
    return params;
}

std::vector<Point3d> BSpline::samples(int perSpan) const {
    std::vector<Point3d> points;
    for (double param : sampleParams(perSpan))
        points.push_back(pointAt(param));
    return points;
}

namespace {

double coordinate(const Point3d& point, int axis) {
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

// Golden-section steps that narrow a bracket to well below a millionth of its width: the value at
// a smooth peak is then exact to rounding.
constexpr int kPeakSearchSteps = 40;

// The parameter in [low, high] where `height` is greatest, the curve rising then falling there.
template <class Height> double peakParam(const Height& height, double low, double high) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = high - ratio * (high - low), b = low + ratio * (high - low);
    double heightA = height(a), heightB = height(b);
    for (int step = 0; step < kPeakSearchSteps; ++step) {
        if (heightA < heightB) {
            low = a;
            a = b, heightA = heightB;
            b = low + ratio * (high - low);
            heightB = height(b);
        } else {
            high = b;
            b = a, heightB = heightA;
            a = high - ratio * (high - low);
            heightA = height(a);
        }
    }
    return (low + high) / 2;
}

} // namespace

std::vector<Point3d> BSpline::samplesWithExtremes(int perSpan) const {
    const std::vector<double> params = sampleParams(perSpan);
    // With room for an extreme every 64 samples: the extremes of a curve that does not wiggle from
    // sample to sample join it without its samples moving.
    std::vector<Point3d> points;
    points.reserve(params.size() + params.size() / 64);
    for (double param : params)
        points.push_back(pointAt(param));
    const std::size_t sampled = points.size();
    // A sample higher (or lower) along an axis than both its neighbours has the curve's peak (or
    // trough) between those neighbours.
    std::vector<std::pair<double, Point3d>> extremes;
    for (int axis = 0; axis < 3; ++axis)
        for (double sense : {1.0, -1.0})
            for (std::size_t i = 1; i + 1 < sampled; ++i) {
                const double before = sense * coordinate(points[i - 1], axis);
                const double here = sense * coordinate(points[i], axis);
                const double after = sense * coordinate(points[i + 1], axis);
                if (!(here > before && here >= after))
                    continue;
                const double param = peakParam([&](double t) { return sense * coordinate(pointAt(t), axis); },
                                               params[i - 1], params[i + 1]);
                extremes.emplace_back(param, pointAt(param));
            }
    // The samples come in the order of their parameters: the extremes, sorted, are merged in among
    // them from the back, each after the samples of a parameter not past its own.
    std::ranges::stable_sort(extremes, {}, &std::pair<double, Point3d>::first);
    points.resize(sampled + extremes.size());
    std::size_t sample = sampled, extreme = extremes.size();
    for (std::size_t to = points.size(); extreme > 0;) {
        const bool sampleLast = sample > 0 && params[sample - 1] > extremes[extreme - 1].first;
        points[--to] = sampleLast ? points[--sample] : extremes[--extreme].second;
    }
    return points;
}

} // namespace geom
