#pragma once
// How failure messages show geometry values: a point as (x, y, z), a vector as <x, y, z>, a box as
// its two corners, a matrix row by row, each number in the shortest form that reads back as the
// same double, so two values that differ never print alike. Every source of a test program and of
// the test support sees these (cadtesting's build includes this header first in each), so a value
// prints the same wherever a test compares it.

#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector2d.h"
#include "geom/Vector3d.h"

#include <charconv>
#include <initializer_list>
#include <ostream>

namespace testsupport {

// The numbers between the brackets, separated by commas.
inline void printNumbers(std::ostream* os, char open, std::initializer_list<double> numbers, char close) {
    *os << open;
    const char* separator = "";
    for (const double number : numbers) {
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, number);
        *os << separator;
        os->write(digits, written.ptr - digits);
        separator = ", ";
    }
    *os << close;
}

} // namespace testsupport

namespace geom {

inline void PrintTo(const Point3d& p, std::ostream* os) {
    testsupport::printNumbers(os, '(', {p.x, p.y, p.z}, ')');
}
inline void PrintTo(const Vector3d& v, std::ostream* os) {
    testsupport::printNumbers(os, '<', {v.x, v.y, v.z}, '>');
}
inline void PrintTo(const Point2d& p, std::ostream* os) {
    testsupport::printNumbers(os, '(', {p.x, p.y}, ')');
}
inline void PrintTo(const Vector2d& v, std::ostream* os) {
    testsupport::printNumbers(os, '<', {v.x, v.y}, '>');
}
inline void PrintTo(const Extents3d& e, std::ostream* os) {
    PrintTo(e.minPoint, os);
    *os << " - ";
    PrintTo(e.maxPoint, os);
}
inline void PrintTo(const Matrix3d& m, std::ostream* os) {
    for (const auto& row : m.entry) {
        *os << "\n  ";
        testsupport::printNumbers(os, '[', {row[0], row[1], row[2], row[3]}, ']');
    }
}

} // namespace geom
