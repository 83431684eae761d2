// Geometry values in failure messages: their numbers, not their bytes, and two values that differ
// in the last digit print differently.

#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::PrintToString;

TEST(GeomPrinting, ShowsEachValueByItsNumbers) {
    struct Case {
        std::string printed;
        std::string expected;
    };
    // Each value is printed as the table is built, so one loop compares every printed form with
    // its text. A matrix prints each row on its own indented line, after a leading newline.
    const Case cases[] = {
        {PrintToString(geom::Point3d{1, -2.5, 0.1}), "(1, -2.5, 0.1)"},
        {PrintToString(geom::Vector3d{0, 0, 1}), "<0, 0, 1>"},
        {PrintToString(geom::Point2d{3, 1e-12}), "(3, 1e-12)"},
        {PrintToString(geom::Vector2d{-1, 2}), "<-1, 2>"},
        {PrintToString(geom::Extents3d{{0, 0, 0}, {10, 5, 0}}), "(0, 0, 0) - (10, 5, 0)"},
        {PrintToString(geom::Matrix3d::translation({7, 8, 9})),
         "\n  [1, 0, 0, 7]\n  [0, 1, 0, 8]\n  [0, 0, 1, 9]\n  [0, 0, 0, 1]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.printed, c.expected);
}

TEST(GeomPrinting, AFailedComparisonShowsTheDigitThatDiffers) {
    // 3.0000000000000004 is the next double above 3, so the failure message needs seventeen
    // significant digits to tell it from 3.
    const geom::Point3d near{1, 2, 3.0000000000000004};
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(near, (geom::Point3d{1, 2, 3})), "(1, 2, 3.0000000000000004)");
}

} // namespace
