// What a module's entity draws is recorded as it draws it: the traits it sets for its later
// primitives (colour, line type, line type scale), and the entities it draws through their own world
// draw, such as a block reference it builds on the fly, whose ByBlock parts take the traits the
// custom entity had set when it drew the reference.

#include "GraphicsTestSupport.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/graphics/WorldDraw.h"

#include <gtest/gtest.h>

using namespace cad;

// Draws a red dashed stroke at a doubled line type scale, then a reference to its block at its
// position, built while it draws.
class SymbolMark : public Entity {
    CAD_RX_DECLARE(SymbolMark)
public:
    bool worldDraw(WorldDraw* context) const override {
        SubEntityTraits& traits = context->subEntityTraits();
        traits.color = 1;
        traits.linetype = dashed;
        traits.linetypeScale = 2;
        context->geometry().polyline({{0, 0, 0}, {10, 0, 0}});
        BlockReference reference({20, 0, 0}, symbol);
        reference.setColorIndex(kColorByBlock);
        context->geometry().draw(reference);
        return true;
    }

    ObjectId dashed;
    ObjectId symbol;
};
CAD_RX_DEFINE(SymbolMark, Entity, "SYMBOLMARK")

namespace {

TEST(CustomEntityDraw, ItsTraitsAndTheEntitiesItDrawsAreRecorded) {
    ASSERT_EQ(SymbolMark::rxInit(), Status::Ok);
    Database db(true);
    SymbolMark mark;
    mark.dashed = testsupport::addLinetype(db, "MARKDASH", {0.5, -0.25});
    auto* stroke = new Line({0, 0, 0}, {0, 5, 0});
    stroke->setColorIndex(kColorByBlock);
    mark.symbol = testsupport::addBlock(db, "MARKSYMBOL", {stroke});
    mark.setColorIndex(3);

    const shared::RecordedGraphics drawn = testsupport::recordEntity(mark);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].traits.color, 1);
    EXPECT_EQ(drawn[0].traits.linetype, "MARKDASH");
    EXPECT_EQ(drawn[0].traits.linetypeScale, 2);
    EXPECT_EQ(drawn[0].traits.dashes, (std::vector<double>{1.0, -0.5}));
    // The block's line, placed by the reference, in the colour the mark had set.
    EXPECT_EQ(drawn[1].points, (std::vector<geom::Point3d>{{20, 0, 0}, {20, 5, 0}}));
    EXPECT_EQ(drawn[1].traits.color, 1);
    SymbolMark::rxUninit();
}

// The mark's own true colour goes with its own index: the stroke it draws in the index it sets, and
// the reference's ByBlock line in that index too, leave it.
TEST(CustomEntityDraw, AnIndexItSetsReplacesItsTrueColour) {
    ASSERT_EQ(SymbolMark::rxInit(), Status::Ok);
    Database db(true);
    SymbolMark mark;
    auto* stroke = new Line({0, 0, 0}, {0, 5, 0});
    stroke->setColorIndex(kColorByBlock);
    mark.symbol = testsupport::addBlock(db, "MARKSYMBOL", {stroke});
    mark.setColorIndex(3);
    mark.setAppearance({.trueColor = 0xC81E1E, .transparency = std::nullopt});

    const shared::RecordedGraphics drawn = testsupport::recordEntity(mark);
    ASSERT_EQ(drawn.size(), 2u);
    for (const shared::GraphicPrimitive& primitive : drawn) {
        EXPECT_EQ(primitive.traits.color, 1);
        EXPECT_FALSE(primitive.traits.trueColor);
    }
    SymbolMark::rxUninit();
}

} // namespace
