// The traits recorded primitives carry once ByLayer and ByBlock are resolved, and what block
// references draw: their block's entities through nested transforms, then their attributes. A block
// drawn inside another entity (a leader's arrowhead) draws again after a drawing stopped inside it.

#include "GraphicsTestSupport.h"

#include "cad/DimStyleTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/Angles.h"
#include "testing/ArmedFault.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using namespace cad;
using namespace testsupport;
using geom::Point3d;

// Builds a line in the given colour; the layer is set only for a non-null id, and the caller owns
// the line until it is added to a block.
Line* line(Point3d from, Point3d to, int color = kColorByLayer, ObjectId layer = {}) {
    auto* made = new Line(from, to);
    made->setColorIndex(color);
    if (!layer.isNull())
        made->setLayer(layer);
    return made;
}

// Builds a block reference the same way as line does.
BlockReference* reference(Point3d at, ObjectId block, int color = kColorByLayer, ObjectId layer = {}) {
    auto* made = new BlockReference(at, block);
    made->setColorIndex(color);
    if (!layer.isNull())
        made->setLayer(layer);
    return made;
}

void expectPoint(const Point3d& actual, const Point3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

class TraitsAndBlocksTest : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so every test starts with its own database.
    Database db;
};

TEST_F(TraitsAndBlocksTest, ColoursWeightsAndLineTypesResolveThroughTheLayer) {
    const ObjectId dashed = addLinetype(db, "DASHED", {0.5, -0.25});
    const ObjectId red = addLayer(db, {"RED", 1, 50, dashed});
    Line* byLayer = line({0, 0, 0}, {1, 0, 0}, kColorByLayer, red);
    // The line type is set to ByLayer explicitly, so its dashes must come from the RED layer.
    byLayer->setLinetype(db.byLayerLinetype());
    addEntity(db, byLayer);
    Line* own = line({0, 1, 0}, {1, 1, 0}, 3, red);
    // The default weight resolves to 25, as the check on graphics[1] expects.
    own->setLineWeight(kLineWeightDefault);
    own->setLinetype(dashed);
    // A line type scale of 2 doubles each dash, so {0.5, -0.25} becomes {1, -0.5}.
    own->setLinetypeScale(2);
    addEntity(db, own);
    addEntity(db, line({0, 2, 0}, {1, 2, 0}, kColorByBlock));

    const shared::RecordedGraphics graphics = recordModelSpace(db);
    ASSERT_EQ(graphics.size(), 3u);
    EXPECT_EQ(graphics[0].traits.color, 1);
    EXPECT_EQ(graphics[0].traits.layer, "RED");
    EXPECT_EQ(graphics[0].traits.lineWeight, 50);
    EXPECT_EQ(graphics[0].traits.linetype, "DASHED");
    EXPECT_EQ(graphics[0].traits.dashes, (std::vector<double>{0.5, -0.25}));
    EXPECT_EQ(graphics[1].traits.color, 3);
    EXPECT_EQ(graphics[1].traits.lineWeight, 25);
    EXPECT_EQ(graphics[1].traits.dashes, (std::vector<double>{1, -0.5}));
    // ByBlock with no block around it: colour 7, continuous, default weight.
    EXPECT_EQ(graphics[2].traits.color, 7);
    EXPECT_EQ(graphics[2].traits.layer, "0");
    EXPECT_EQ(graphics[2].traits.linetype, "Continuous");
}

TEST_F(TraitsAndBlocksTest, HiddenLayersDrawNothingAndPlotsLeaveOutLayersThatDoNotPlot) {
    // Three layers: off, frozen, and one that does not plot; only the line on NOPLOT is drawn on
    // screen.
    addEntity(db, line({0, 0, 0}, {1, 0, 0}, 1, addLayer(db, {"OFF", 1, -3, {}, true})));
    addEntity(db, line({0, 0, 0}, {1, 0, 0}, 1, addLayer(db, {"FROZEN", 1, -3, {}, false, true})));
    addEntity(db, line({0, 0, 0}, {1, 0, 0}, 2, addLayer(db, {"NOPLOT", 1, -3, {}, false, false, false})));
    EXPECT_EQ(recordModelSpace(db).size(), 1u);

    GraphicsRecorder plot;
    // A plotting recorder also leaves out the NOPLOT layer, so nothing at all is recorded.
    plot.setPlotting(true);
    plot.drawBlockContents(db.modelSpaceId());
    EXPECT_TRUE(plot.graphics().empty());
}

TEST_F(TraitsAndBlocksTest, AByBlockEntityInARedReferenceDrawsRed) {
    const ObjectId blue = addLayer(db, {"BLUE", 5});
    const ObjectId green = addLayer(db, {"GREEN", 3});
    // The block's four lines: ByBlock takes the reference's colour 1, colour 6 keeps its own,
    // ByLayer on the default layer takes BLUE's 5, and ByLayer on GREEN keeps 3.
    const ObjectId block =
        addBlock(db, "MIXED",
                 {line({0, 0, 0}, {1, 0, 0}, kColorByBlock), line({0, 1, 0}, {1, 1, 0}, 6),
                  line({0, 2, 0}, {1, 2, 0}), line({0, 3, 0}, {1, 3, 0}, kColorByLayer, green)});
    addEntity(db, reference({0, 0, 0}, block, 1, blue));

    const shared::RecordedGraphics graphics = recordModelSpace(db);
    ASSERT_EQ(graphics.size(), 4u);
    EXPECT_EQ(graphics[0].traits.color, 1);
    EXPECT_EQ(graphics[1].traits.color, 6);
    // ByLayer on layer "0" inside a block takes the reference's layer.
    EXPECT_EQ(graphics[2].traits.color, 5);
    EXPECT_EQ(graphics[2].traits.layer, "BLUE");
    EXPECT_EQ(graphics[3].traits.color, 3);
    EXPECT_EQ(graphics[3].traits.layer, "GREEN");
}

TEST_F(TraitsAndBlocksTest, NestedBlocksDrawThroughTheirTransformsAndPassByBlockDown) {
    Line* inner = line({0, 0, 0}, {1, 0, 0}, kColorByBlock);
    // The inner line and the middle reference both use ByBlock for colour and weight, so the outer
    // reference's colour 5 and weight 70 pass down two levels.
    inner->setLineWeight(kLineWeightByBlock);
    const ObjectId innerBlock = addBlock(db, "INNER", {inner});
    BlockReference* middle = reference({10, 0, 0}, innerBlock, kColorByBlock);
    // The middle reference doubles the inner block, so the unit line becomes 2 long before the
    // outer turn.
    middle->setScaleFactors({2, 2, 2});
    middle->setLineWeight(kLineWeightByBlock);
    const ObjectId outerBlock = addBlock(db, "OUTER", {middle});
    BlockReference* outer = reference({100, 100, 0}, outerBlock, 5);
    outer->setRotation(geom::kPi / 2);
    outer->setLineWeight(70);
    addEntity(db, outer);

    const shared::RecordedGraphics graphics = recordModelSpace(db);
    ASSERT_EQ(graphics.size(), 1u);
    ASSERT_EQ(graphics[0].points.size(), 2u);
    // (0,0)-(1,0) in INNER is (10,0)-(12,0) in OUTER, turned a quarter and moved to (100,100).
    expectPoint(graphics[0].points[0], {100, 110, 0});
    expectPoint(graphics[0].points[1], {100, 112, 0});
    EXPECT_EQ(graphics[0].traits.color, 5);
    EXPECT_EQ(graphics[0].traits.lineWeight, 70);
}

TEST_F(TraitsAndBlocksTest, ACircleInAnUnevenlyScaledReferenceBecomesAnEllipse) {
    const ObjectId block = addBlock(db, "ROUND", {new Circle({0, 0, 0}, 1)});
    BlockReference* stretched = reference({5, 5, 0}, block);
    // Worked: stretching the unit circle 3 along x gives an ellipse about (5,5) whose major axis
    // ends at (8,5) and whose minor axis ends at (5,6).
    stretched->setScaleFactors({3, 1, 1});
    addEntity(db, stretched);

    const shared::RecordedGraphics graphics = recordModelSpace(db);
    ASSERT_EQ(graphics.size(), 1u);
    const shared::RecordedArc& arc = graphics[0].arc;
    expectPoint(arc.center, {5, 5, 0});
    expectPoint(arcPointAt(arc, 0), {8, 5, 0});
    expectPoint(arcPointAt(arc, geom::kPi / 2), {5, 6, 0});
}

TEST_F(TraitsAndBlocksTest, AReferenceDrawsConstantDefinitionsAndItsVisibleAttributes) {
    auto* constant = new AttributeDefinition({0, 0, 0}, "FIXED", "CONST", "");
    constant->setConstant(true);
    const ObjectId block = addBlock(
        db, "TAGGED",
        {new AttributeDefinition({0, 1, 0}, "default", "ASKED", "?"), constant, line({0, 0, 0}, {1, 0, 0})});
    ObjectId referenceId = addEntity(db, reference({10, 0, 0}, block));
    {
        ObjectPtr<BlockReference> placed(referenceId, OpenMode::ForWrite);
        ObjectId id;
        auto* shown = new AttributeReference({10, 1, 0}, "VALUE", "ASKED");
        // The same id receives both appended attributes; only the status is checked.
        ASSERT_EQ(placed->appendAttribute(shown, id), Status::Ok);
        shown->close();
        auto* hidden = new AttributeReference({10, 2, 0}, "SECRET", "HIDDEN");
        hidden->setInvisible(true);
        ASSERT_EQ(placed->appendAttribute(hidden, id), Status::Ok);
        hidden->close();
    }

    std::vector<std::string> texts;
    for (const shared::GraphicPrimitive& primitive : recordModelSpace(db))
        if (primitive.kind == shared::PrimitiveKind::Text)
            texts.push_back(primitive.text.text);
    // The block's contents come first and then the attributes, and the invisible SECRET is left
    // out, so the texts are FIXED then VALUE.
    EXPECT_EQ(texts, (std::vector<std::string>{"FIXED", "VALUE"}));
}

TEST_F(TraitsAndBlocksTest, ABlockThatHoldsAReferenceToItselfIsDrawnOnce) {
    const ObjectId block = addBlock(db, "SELF", {line({0, 0, 0}, {1, 0, 0})});
    // The third argument puts a reference to SELF inside SELF itself.
    addEntity(db, reference({5, 0, 0}, block), block);
    addEntity(db, reference({0, 0, 0}, block));

    const shared::RecordedGraphics graphics = recordModelSpace(db);
    ASSERT_EQ(graphics.size(), 1u);
    // Only the model space reference at the origin draws the line; the self-reference inside the
    // block at (5,0) adds nothing.
    expectPoint(graphics[0].points[0], {0, 0, 0});
}

// Another program's leader whose style draws its arrowhead with a block of a dot: a drawing that runs
// out of memory inside that block leaves the block free to draw, so the leader drawn or measured
// again shows its arrowhead.
TEST_F(TraitsAndBlocksTest, ALeaderDrawsItsArrowheadBlockAgainAfterADrawingRanOutInsideIt) {
    const ObjectId dot = addBlock(db, "DOT", {new Circle({0, 0, 0}, 0.5)});
    auto* style = new DimStyleTableRecord;
    ASSERT_EQ(style->setName("DOTS"), Status::Ok);
    // Arrowheads 2 long, drawn by the block.
    const ResBufPtr variables(buildRbChain({{41, 2.0}, {341, dot}}));
    ASSERT_EQ(style->setVariables(variables.get()), Status::Ok);
    ASSERT_EQ(ObjectPtr<DimStyleTable>(db.dimStyleTableId(), OpenMode::ForWrite)->add(style), Status::Ok);
    style->close();
    auto* leader = new PlaceholderEntity;
    KeptRecord kept;
    // The kept record names the DOTS style and two vertices, (0,0) and (10,0).
    kept.className = kept.dxfName = "LEADER";
    kept.entityList.reset(buildRbChain({{3, std::string("DOTS")},
                                        {10, std::array<double, 3>{0, 0, 0}},
                                        {10, std::array<double, 3>{10, 0, 0}}}));
    leader->keep(std::move(kept));
    const ObjectId leaderId = addEntity(db, leader);
    // The leader is opened once and drawn, drawn again and measured through this one pointer.
    ObjectPtr<Entity> opened(leaderId, OpenMode::ForRead);

    {
        // The leader is drawn first, the dot inside the block second.
        const ArmedFault fault(GraphicsRecorder::drawFault(), 2);
        EXPECT_THROW(recordEntity(*opened), std::bad_alloc);
        // Checks the bad_alloc came from the armed fault and not from something else.
        ASSERT_TRUE(fault.failed());
    }
    const shared::RecordedGraphics graphics = recordEntity(*opened);
    ASSERT_EQ(kindsOf(graphics), (std::vector{shared::PrimitiveKind::Polyline, shared::PrimitiveKind::Arc}));
    expectPoint(graphics[1].arc.center, {0, 0, 0});
    // The dot's radius 0.5 in the block is drawn as 1, so the arrowhead size of 2 scales the block
    // by 2.
    EXPECT_NEAR(graphics[1].arc.majorAxis.length(), 1, 1e-9);
    geom::Extents3d box;
    ASSERT_EQ(opened->getGeomExtents(box), Status::Ok);
    // The box runs from the dot of radius 1 about (0,0) out to the leader's end at (10,0).
    expectPoint(box.minPoint, {-1, -1, 0});
    expectPoint(box.maxPoint, {10, 1, 0});
}

} // namespace
