// The box of what an entity draws: for the basic kinds it is the box their own extents give
// (measured there by other means), whatever the entity's visibility and its layer; an entity that
// draws nothing has none.

#include "cad/graphics/DrawnExtents.h"
#include "cad/Entity.h"
#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace cad;

// Tests get their database, db, from the testsupport::WorkingDrawing fixture they derive from.
class DrawnExtentsTest : public testsupport::WorkingDrawing {};

// Compares the two boxes corner by corner to within 1e-9 on each axis and names the case in every
// failure; an invalid actual box ends only this helper, so the calling loop goes on to the next
// case.
void expectSameBox(const geom::Extents3d& actual, const geom::Extents3d& expected, const std::string& name) {
    ASSERT_TRUE(actual.isValid()) << name;
    // Pairs the minimum corners and then the maximum corners so both go through the same three
    // axis checks.
    for (const auto& [a, e] :
         {std::pair{actual.minPoint, expected.minPoint}, {actual.maxPoint, expected.maxPoint}}) {
        EXPECT_NEAR(a.x, e.x, 1e-9) << name;
        EXPECT_NEAR(a.y, e.y, 1e-9) << name;
        EXPECT_NEAR(a.z, e.z, 1e-9) << name;
    }
}

TEST_F(DrawnExtentsTest, TheBasicKindsDrawTheirOwnExtentsWhateverTheirLayerAndVisibility) {
    // The layer is both off and frozen, and every case is also made invisible, so a drawn box that
    // still matches shows drawnExtents ignores both.
    const ObjectId hidden = testsupport::addLayer(db, {.name = "HIDDEN", .off = true, .frozen = true});
    struct Case {
        const char* name;
        std::function<Entity*()> make;
    };
    const Case cases[] = {
        {"line",
         [] {
             return new Line({1, 2, 0}, {-3, 5, 1});
         }},
        {"arc over two quadrant points",
         [] {
             // The sweep from 0.3 to 2.0 radians passes pi/2, so the box must reach the top
             // quadrant point (10, 15) and not only the ends.
             return new Arc({10, 10, 0}, 5, 0.3, 2.0);
         }},
        {"arc across angle zero",
         [] {
             // The sweep from 5.5 to 0.5 wraps past angle zero, so the box must reach (2, 0) on
             // the x axis.
             return new Arc({0, 0, 0}, 2, 5.5, 0.5);
         }},
        {"circle",
         [] {
             return new Circle({-4, 7, 0}, 3);
         }},
        {"polyline with a bulged segment",
         [] {
             auto* polyline = new Polyline;
             // A bulge of 1 makes the first segment a half circle below the x axis, so the box
             // depends on the arc and not only on the vertices.
             polyline->addVertexAt(0, {0, 0}, 1);
             polyline->addVertexAt(1, {10, 0}, 0);
             polyline->addVertexAt(2, {10, 8}, -0.4);
             polyline->addVertexAt(3, {0, 8}, 0);
             return polyline;
         }},
        {"text with full-width characters",
         [] {
             return new Text({5, 6, 0}, "AB二层", 2.5);
         }},
        {"turned text",
         [] {
             return new Text({5, 6, 0}, "turned", 3, 0.7);
         }},
    };
    for (const Case& c : cases) {
        // Owns the entity the factory made, freeing it at the end of each pass, also when an
        // ASSERT stops the pass early.
        std::unique_ptr<Entity> entity(c.make());
        entity->setLayer(hidden);
        entity->setVisibility(false);
        geom::Extents3d own, drawn;
        ASSERT_EQ(entity->getGeomExtents(own), Status::Ok) << c.name;
        ASSERT_EQ(drawnExtents(*entity, drawn), Status::Ok) << c.name;
        expectSameBox(drawn, own, c.name);
    }
}

TEST_F(DrawnExtentsTest, AnEntityThatDrawsNothingHasNone) {
    Text empty({5, 6, 0}, "", 2.5);
    geom::Extents3d drawn;
    // Gives drawn a valid box first, so the checks below show drawnExtents clears it rather than
    // leaving it as it was.
    drawn.addPoint({1, 1, 1});
    EXPECT_EQ(drawnExtents(empty, drawn), Status::NotApplicable);
    EXPECT_FALSE(drawn.isValid());
    // Extents of an empty set of graphics are an invalid box too.
    EXPECT_FALSE(graphicsExtents({}).isValid());
}

} // namespace
