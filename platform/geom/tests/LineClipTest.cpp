// The stretch of a line that a box holds, and the finite part of a box that reaches to infinity.
#include "geom/LineClip.h"
#include "geom/FiniteExtents.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>

namespace {

using namespace geom;

// An infinite bound lets the line run without end in that direction.
constexpr double kEndless = std::numeric_limits<double>::infinity();

// The line is from + t * along for t in [low, high], and held gives the range of t that the box
// keeps.
struct ClipCase {
    const char* name;
    Point2d from;
    Vector2d along;
    double low;
    double high;
    // The stretch held by the box from 0,0 to 10,10; none when it misses.
    std::optional<std::pair<double, double>> held;
};

TEST(LineClipTest, HoldsTheStretchInsideTheBox) {
    // t is measured in units of along. RayStartingInside moves by (0, 2), so it reaches y = 10 at
    // t = 2.5. The box's boundary counts as inside, so a corner touch gives the single value 10
    // and a line along a side keeps its whole crossing.
    const ClipCase cases[] = {
        {"LineThroughBothSides", {-5, 5}, {1, 0}, -kEndless, kEndless, std::pair{5.0, 15.0}},
        {"RayStartingInside", {5, 5}, {0, 2}, 0, kEndless, std::pair{0.0, 2.5}},
        {"RayPointingAway", {5, 20}, {0, 1}, 0, kEndless, std::nullopt},
        {"LineBehindTheRayHits", {5, 20}, {0, 1}, -kEndless, kEndless, std::pair{-20.0, -10.0}},
        {"DiagonalTouchingACorner", {20, 0}, {-1, 1}, -kEndless, kEndless, std::pair{10.0, 10.0}},
        {"AlongASideOutside", {-5, 11}, {1, 0}, -kEndless, kEndless, std::nullopt},
        {"AlongASide", {-5, 10}, {1, 0}, -kEndless, kEndless, std::pair{5.0, 15.0}},
        {"SegmentShortOfTheBox", {-5, 5}, {1, 0}, 0, 4, std::nullopt},
        {"NoDirection", {5, 5}, {0, 0}, -kEndless, kEndless, std::nullopt},
    };
    // Every case is clipped against the same box, from (0, 0) to (10, 10).
    for (const ClipCase& c : cases)
        EXPECT_EQ(clipLineToBox(c.from, c.along, c.low, c.high, {0, 0}, {10, 10}), c.held) << c.name;
}

TEST(FiniteExtentsTest, TheFinitePartKeepsTheCoordinatesTheBoxGives) {
    // Only the upper y coordinate is infinite.
    const Extents3d rayUp{{200, 0, 0}, {200, kEndless, 0}};
    EXPECT_FALSE(isFinite(rayUp));
    // The infinite y is dropped to the finite y of the other corner. In the diagonal case both x
    // and both y are infinite, and the cases expect 0 for them, while the finite z of 3 is kept.
    EXPECT_EQ(finitePart(rayUp), (Extents3d{{200, 0, 0}, {200, 0, 0}}));
    const Extents3d diagonal{{-kEndless, -kEndless, 3}, {kEndless, kEndless, 3}};
    EXPECT_EQ(finitePart(diagonal), (Extents3d{{0, 0, 3}, {0, 0, 3}}));
    const Extents3d plan{{0, 0, 0}, {100, 80, 0}};
    EXPECT_TRUE(isFinite(plan));
    EXPECT_EQ(finitePart(plan), plan);
    // An empty box stays empty rather than becoming a point at the origin.
    EXPECT_FALSE(finitePart(Extents3d{}).isValid());
}

} // namespace
