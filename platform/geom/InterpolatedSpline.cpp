#include "geom/InterpolatedSpline.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace geom {

namespace {

constexpr int kDegree = 3;

// The direction at an end estimated from the chord at that end and the next one inward: the
// five-point rule for a curve's end, which continues the chords beyond it, comes to
// 3 * endChord - nextChord. Where the three points stand on a line (or there are only two), the
// end's chord itself: a straight run then stays straight.
Vector3d estimatedTangent(const Vector3d& endChord, const std::optional<Vector3d>& nextChord) {
    if (!nextChord ||
        endChord.crossProduct(*nextChord).length() <= 1e-9 * endChord.length() * nextChord->length())
        return endChord;
    return endChord * 3 - *nextChord;
}

bool isFinite(const Point3d& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

} // namespace

std::optional<BSpline> interpolatingCubic(std::vector<Point3d> fitPoints,
                                          std::optional<EndTangents> tangents) {
    fitPoints.erase(std::unique(fitPoints.begin(), fitPoints.end()), fitPoints.end());
    if (fitPoints.size() < 2 || !std::ranges::all_of(fitPoints, isFinite))
        return std::nullopt;
    const std::size_t n = fitPoints.size() - 1;
    const auto chord = [&](std::size_t k) { return fitPoints[k] - fitPoints[k - 1]; };

    // Chord-length parameters from 0 to 1, which are also the inner knots.
    std::vector<double> params{0};
    double length = 0;
    for (std::size_t k = 1; k <= n; ++k)
        params.push_back(length += chord(k).length());
    if (!std::isfinite(length))
        return std::nullopt;
    for (double& param : params)
        param /= length;
    params.back() = 1;
    std::vector<double> knots(kDegree + 1, 0.0);
    knots.insert(knots.end(), params.begin() + 1, params.end() - 1);
    knots.insert(knots.end(), kDegree + 1, 1.0);
    if (std::ranges::adjacent_find(knots.begin() + kDegree, knots.end() - kDegree, std::greater_equal<>()) !=
        knots.end() - kDegree)
        return std::nullopt;

    if (tangents && (tangents->start.isZeroLength() || tangents->end.isZeroLength()))
        tangents.reset();
    const auto nextChord = [&](std::size_t k) { return n >= 2 ? std::optional(chord(k)) : std::nullopt; };
    const Vector3d start = tangents ? tangents->start : estimatedTangent(chord(1), nextChord(2));
    const Vector3d end = tangents ? tangents->end : estimatedTangent(chord(n), nextChord(n - 1));

    // Control points 0 and 1, n + 1 and n + 2 follow from the ends and their derivatives; the inner
    // ones from the curve passing through fit points 1 to n - 1, where (at a knot) only three cubic
    // basis functions are non-zero: a tridiagonal system, totally positive, solved without pivots.
    std::vector<Point3d> control(n + 3);
    control[0] = fitPoints.front();
    control[1] = fitPoints.front() + start / start.length() * (length * knots[kDegree + 1] / kDegree);
    control[n + 2] = fitPoints.back();
    control[n + 1] = fitPoints.back() - end / end.length() * (length * (1 - knots[n + 2]) / kDegree);
    std::vector<double> below, diagonal, above;
    std::vector<Vector3d> right;
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t s = k + kDegree;
        const double* u = knots.data();
        const double first =
            (u[s + 1] - u[s]) * (u[s + 1] - u[s]) / ((u[s + 1] - u[s - 2]) * (u[s + 1] - u[s - 1]));
        const double third =
            (u[s] - u[s - 1]) * (u[s] - u[s - 1]) / ((u[s + 2] - u[s - 1]) * (u[s + 1] - u[s - 1]));
        below.push_back(first);
        diagonal.push_back(1 - first - third);
        above.push_back(third);
        right.push_back(fitPoints[k].asVector());
    }
    if (n >= 2) {
        right.front() -= control[1].asVector() * below.front();
        right.back() -= control[n + 1].asVector() * above.back();
        for (std::size_t i = 1; i < right.size(); ++i) {
            const double factor = below[i] / diagonal[i - 1];
            diagonal[i] -= factor * above[i - 1];
            right[i] -= right[i - 1] * factor;
        }
        for (std::size_t i = right.size(); i-- > 0;) {
            const Vector3d known = i + 1 < right.size() ? control[i + 3].asVector() * above[i] : Vector3d{};
            control[i + 2] = ((right[i] - known) / diagonal[i]).asPoint();
        }
    }
    if (!std::ranges::all_of(control, isFinite))
        return std::nullopt;
    return BSpline::make(kDegree, std::move(control), std::move(knots));
}

} // namespace geom
