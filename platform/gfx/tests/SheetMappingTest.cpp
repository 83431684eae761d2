// Where a window of the drawing lands on a sheet: fitted and centred, at a scale with an offset,
// upside down; and the windows and scales that map onto nothing.

#include "gfx/SheetMapping.h"

#include <gtest/gtest.h>

namespace {

using gfx::Placement;
using gfx::Sheet;

// A sheet of 1 unit per millimetre, 200 x 100.
const Sheet kSheet{200, 100, 1, 1};

struct MappingCase {
    const char* name;
    Placement placement;
    // Where the window's lower left and upper right corners land.
    geom::Point2d lowerLeft;
    geom::Point2d upperRight;
};

TEST(SheetMapping, PlacesTheWindow) {
    Placement fitted;
    fitted.windowCorner1 = {10, 10};
    fitted.windowCorner2 = {0, 0};
    Placement scaled = fitted;
    scaled.fit = false;
    scaled.scale = 2;
    scaled.centered = false;
    scaled.offset = {5, 10};
    Placement upsideDown = scaled;
    upsideDown.upsideDown = true;
    const MappingCase cases[] = {
        // 10 x 10 fits 100 high, centred across 200: y runs down the sheet.
        {"fitted and centred", fitted, {50, 100}, {150, 0}},
        {"scaled with an offset", scaled, {5, 90}, {25, 70}},
        {"upside down", upsideDown, {195, 10}, {175, 30}},
    };
    for (const MappingCase& c : cases) {
        const std::optional<gfx::SheetMapping> mapping = gfx::mapWindow(kSheet, c.placement);
        ASSERT_TRUE(mapping) << c.name;
        const geom::Point2d lowerLeft = mapping->apply({0, 0});
        const geom::Point2d upperRight = mapping->apply({10, 10});
        EXPECT_NEAR(lowerLeft.x, c.lowerLeft.x, 1e-9) << c.name;
        EXPECT_NEAR(lowerLeft.y, c.lowerLeft.y, 1e-9) << c.name;
        EXPECT_NEAR(upperRight.x, c.upperRight.x, 1e-9) << c.name;
        EXPECT_NEAR(upperRight.y, c.upperRight.y, 1e-9) << c.name;
        EXPECT_NEAR(mapping->clipMax.x - mapping->clipMin.x, std::abs(upperRight.x - lowerLeft.x), 1e-9)
            << c.name;
    }
}

TEST(SheetMapping, AWindowWithoutAreaOrANonPositiveScaleMapsOntoNothing) {
    Placement flat;
    flat.windowCorner1 = {0, 0};
    flat.windowCorner2 = {10, 0};
    EXPECT_FALSE(gfx::mapWindow(kSheet, flat));
    Placement unscaled;
    unscaled.windowCorner2 = {10, 10};
    unscaled.fit = false;
    unscaled.scale = 0;
    EXPECT_FALSE(gfx::mapWindow(kSheet, unscaled));
    Placement unit;
    unit.windowCorner2 = {1, 1};
    EXPECT_FALSE(gfx::mapWindow(Sheet{}, unit));
}

} // namespace
