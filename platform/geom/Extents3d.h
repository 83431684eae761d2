#pragma once
// An axis-aligned box. Default-constructed it is empty (min above max, isValid() false) and the first
// point added makes it that point; an empty box contains and meets nothing, and transforming or
// expanding it leaves it empty. Extents3d{min, max} takes both corners as given.

#include "geom/Point3d.h"
#include "geom/Tolerance.h"
#include "geom/Vector3d.h"

#include <limits>
#include <ranges>

namespace geom {

struct Matrix3d;

struct Extents3d {
    static constexpr double kHuge = std::numeric_limits<double>::max();

    Point3d minPoint{kHuge, kHuge, kHuge};
    Point3d maxPoint{-kHuge, -kHuge, -kHuge};

    bool isValid() const;

    Extents3d& addPoint(const Point3d& p);
    template <std::ranges::input_range Points> Extents3d& addPoints(Points&& points) {
        for (const Point3d& p : points)
            addPoint(p);
        return *this;
    }
    Extents3d& addExt(const Extents3d& other);

    // The box around the eight transformed corners.
    Extents3d& transformBy(const Matrix3d& m);
    // Sweeps the box along v: each positive component moves the max face out, each negative one the
    // min face.
    Extents3d& expandBy(const Vector3d& v);

    // Boundaries count as inside, widened by tol.equalPoint.
    bool contains(const Point3d& p, const Tolerance& tol = Tolerance::global()) const;
    // Touching boxes intersect.
    bool intersects(const Extents3d& other, const Tolerance& tol = Tolerance::global()) const;
    // The middle of the box; the origin for an empty one.
    Point3d center() const;

    bool operator==(const Extents3d&) const = default;
};

} // namespace geom
