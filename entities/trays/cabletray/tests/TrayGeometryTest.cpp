// Which way a tray's path turns at a vertex.

#include "entities/trays/cabletray/TrayGeometry.h"

#include "geom/Point3d.h"

#include <gtest/gtest.h>

namespace {

using geom::Point3d;

TEST(TurnSide, TellsStraightRunsFromTurns) {
    struct Case {
        const char* name;
        Point3d p0, p1, p2;
        double tolerance;
        int side;
    };
    // Each case gives three points and a tolerance. 2 means p0, p1, p2 form one straight run. The
    // same 0.001 offset counts as straight or not depending only on the tolerance. Doubling back
    // is not counted as straight.
    const Case cases[] = {
        {"straight through p1", {0, 0, 0}, {1, 1, 0}, {3, 3, 0}, 1e-9, 2},
        {"nearly straight, within the tolerance", {0, 0, 0}, {1, 0, 0}, {2, 0.001, 0}, 0.01, 2},
        {"nearly straight, beyond the tolerance", {0, 0, 0}, {1, 0, 0}, {2, 0.001, 0}, 1e-6, 0},
        {"turning left going north", {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, 1e-9, 1},
        {"turning right going north", {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, 1e-9, 0},
        {"doubling back", {0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}, 1e-9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurnSide(c.p0, c.p1, c.p2, c.tolerance), c.side) << c.name;
}

} // namespace
