// KQT's searches in arrays and removal of duplicates.

#include "toolkit/KQT.h"

#include "toolkit/CKQGeo.h"

#include <cmath>
#include <cstdlib>

namespace {

// Keeps the first of every group of elements that are the same as an earlier one, in order.
template <class T, class Same> int removeLaterSame(std::vector<T>& values, Same same) {
    // Empty and one-element arrays come back as they are, with their size.
    if (values.size() < 2)
        return static_cast<int>(values.size());
    // Each kept element i is compared with every later one. A match is erased and k stays, so the
    // element that slides into place k is tested next. With tol 1, the values 0, 0.6 and 1.2 keep
    // 0 and 1.2, since 1.2 is compared only with kept values.
    for (std::size_t i = 0; i + 1 < values.size(); ++i)
        for (std::size_t k = i + 1; k < values.size();)
            if (same(values[k], values[i]))
                values.erase(values.begin() + static_cast<std::ptrdiff_t>(k));
            else
                ++k;
    return static_cast<int>(values.size());
}

} // namespace

// All three searches hand over to CKQGeo::FindInArr, which decides what counts as found.
long KQT::FindInArr(cad::ObjectId id, cad::ObjectIdArray ids) {
    return CKQGeo::FindInArr(id, std::move(ids));
}

long KQT::FindInArr(geom::Point3d pt, cad::Point3dArray pts) {
    return CKQGeo::FindInArr(pt, std::move(pts));
}

long KQT::FindInArr(const std::string& text, const cad::StringArray& texts) {
    return CKQGeo::FindInArr(text, texts);
}

int KQT::DelSame(cad::IntArray& values) {
    return removeLaterSame(values, [](int a, int b) { return a == b; });
}

// Values match when they differ by less than tol; a tol of 0 or less removes nothing.
int KQT::DelSame(cad::DoubleArray& values, double tol) {
    return removeLaterSame(values, [tol](double a, double b) { return std::abs(a - b) < tol; });
}

// Points match by distance below tol, in 3-D here and in plan in the 2-D form below.
int KQT::DelSame(cad::Point3dArray& points, double tol) {
    return removeLaterSame(
        points, [tol](const geom::Point3d& a, const geom::Point3d& b) { return a.distanceTo(b) < tol; });
}

int KQT::DelSame(cad::Point2dArray& points, double tol) {
    return removeLaterSame(
        points, [tol](const geom::Point2d& a, const geom::Point2d& b) { return a.distanceTo(b) < tol; });
}
