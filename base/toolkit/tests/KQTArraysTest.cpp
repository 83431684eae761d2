// KQT: searching arrays and removing duplicates.

#include "toolkit/KQT.h"

#include <gtest/gtest.h>

namespace {

using geom::Point2d;
using geom::Point3d;

TEST(KQTArrays, DuplicatesGoTheFirstOfEachStaysInOrder) {
    cad::IntArray numbers{1, 2, 1, 3, 2};
    // Returns the new size and keeps the first of each value in its original order.
    EXPECT_EQ(KQT::DelSame(numbers), 3);
    EXPECT_EQ(numbers, (cad::IntArray{1, 2, 3}));
    cad::IntArray one{4};
    EXPECT_EQ(KQT::DelSame(one), 1);
    cad::IntArray none;
    EXPECT_EQ(KQT::DelSame(none), 0);

    cad::DoubleArray reals{1.0, 1.05, 2.0, 0.96, 1.1};
    // With tolerance 0.1, both 1.05 and 0.96 fall within range of 1.0 and are removed. 1.1
    // survives even though it is within 0.05 of 1.05, so each value is compared only against kept
    // values, and 1.0 itself is 0.1 away.
    EXPECT_EQ(KQT::DelSame(reals, 0.1), 3);
    EXPECT_EQ(reals, (cad::DoubleArray{1.0, 2.0, 1.1}));
    cad::DoubleArray untouched{1.0, 1.0};
    // A tolerance of 0 removes even exact repeats, because a difference must be strictly below the
    // tolerance.
    EXPECT_EQ(KQT::DelSame(untouched, 0), 2);
}

TEST(KQTArrays, PointsAreTheSameOnlyStrictlyInsideTheTolerance) {
    const cad::Point3dArray points{{0, 0, 0}, {0.0005, 0, 0}, {1, 0, 0}};
    cad::Point3dArray wide = points;
    EXPECT_EQ(KQT::DelSame(wide, 0.001), 2);
    EXPECT_EQ(wide, (cad::Point3dArray{{0, 0, 0}, {1, 0, 0}}));
    cad::Point3dArray exact = points;
    // The points are exactly 0.0005 apart, which is not strictly inside 0.0005, so all three stay.
    EXPECT_EQ(KQT::DelSame(exact, 0.0005), 3);

    cad::Point2dArray flat{{0, 0}, {3, 4}, {0, 0.5}, {3, 4.2}};
    // Each 2-D point within distance 1 of a kept one goes: (0,0.5) of (0,0) and (3,4.2) of (3,4).
    EXPECT_EQ(KQT::DelSame(flat, 1), 2);
    EXPECT_EQ(flat, (cad::Point2dArray{{0, 0}, {3, 4}}));
}

TEST(KQTArrays, SearchesGiveTheFirstMatchOrMinusOne) {
    const cad::Point3dArray points{{5, 5, 5}, {1, 0, 0}, {1, 0, 0}};
    // The default tolerance accepts a gap of 0.001 but not 0.0011. The index is that of the first
    // match (1), not the duplicate at 2.
    EXPECT_EQ(KQT::FindInArr(Point3d{1.001, 0, 0}, points), 1);
    EXPECT_EQ(KQT::FindInArr(Point3d{1.0011, 0, 0}, points), -1);
    EXPECT_EQ(KQT::FindInArr(Point3d{}, cad::Point3dArray{}), -1);
    // Strings match without regard to case, so "ABC" at index 1 wins over the exact "abc" at 2.
    EXPECT_EQ(KQT::FindInArr("abc", cad::StringArray{"x", "ABC", "abc"}), 1);
    EXPECT_EQ(KQT::FindInArr("abd", cad::StringArray{"ABC"}), -1);
    EXPECT_EQ(KQT::FindInArr(cad::ObjectId(), cad::ObjectIdArray{}), -1);
    // Two null ids count as equal.
    EXPECT_EQ(KQT::FindInArr(cad::ObjectId(), cad::ObjectIdArray{cad::ObjectId()}), 0);
}

} // namespace
