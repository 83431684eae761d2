#pragma once
// Readable failure messages for geometry values, and a matcher for the tolerant comparison.

#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"

#include <gmock/gmock.h>

#include <ostream>

namespace geom {

inline void PrintTo(const Point3d& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline void PrintTo(const Vector3d& v, std::ostream* os) {
    *os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}
inline void PrintTo(const Point2d& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Vector2d& v, std::ostream* os) {
    *os << "<" << v.x << ", " << v.y << ">";
}
inline void PrintTo(const Extents3d& e, std::ostream* os) {
    PrintTo(e.minPoint, os);
    *os << " - ";
    PrintTo(e.maxPoint, os);
}
inline void PrintTo(const Matrix3d& m, std::ostream* os) {
    for (const auto& row : m.entry)
        *os << "\n  [" << row[0] << ", " << row[1] << ", " << row[2] << ", " << row[3] << "]";
}

} // namespace geom

namespace testsupport {

// Equal under the global tolerance.
MATCHER_P(IsNear, expected, "is within tolerance of " + ::testing::PrintToString(expected)) {
    return arg.isEqualTo(expected);
}

} // namespace testsupport
