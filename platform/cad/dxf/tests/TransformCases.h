#pragma once
// The transforming commands the DXF tests run over a whole drawing read in (everything within
// -1000,-1000 and 20000,1000, by a window), each with the same transform as an ezdxf matrix, for
// comparing what goes out with what the independent reader makes of the same entities.

#include <ostream>

namespace testsupport {

struct TransformCase {
    const char* name;
    const char* command;
    // The same transform as an ezdxf matrix.
    const char* matrix;
};

inline void PrintTo(const TransformCase& c, std::ostream* out) {
    *out << c.name;
}

inline constexpr TransformCase kTransformCases[] = {
    {"None", "", "Matrix44()"},
    {"Move", "MOVE\nW\n-1000,-1000\n20000,1000\n\n0,0\n100,50\n", "Matrix44.translate(100, 50, 0)"},
    {"Rotate", "ROTATE\nW\n-1000,-1000\n20000,1000\n\n10,20\n30\n",
     "Matrix44.chain(Matrix44.translate(-10, -20, 0), Matrix44.z_rotate(math.radians(30)), "
     "Matrix44.translate(10, 20, 0))"},
    {"Scale", "SCALE\nW\n-1000,-1000\n20000,1000\n\n10,20\n2\n",
     "Matrix44.chain(Matrix44.translate(-10, -20, 0), Matrix44.scale(2), Matrix44.translate(10, 20, 0))"},
    {"Mirror", "MIRROR\nW\n-1000,-1000\n20000,1000\n\n5,0\n5,10\nY\n",
     "Matrix44.chain(Matrix44.translate(-5, 0, 0), Matrix44.scale(-1, 1, 1), Matrix44.translate(5, 0, 0))"},
};

} // namespace testsupport
