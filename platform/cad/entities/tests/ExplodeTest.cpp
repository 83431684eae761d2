// Exploding polylines, block references and multi-line texts into the entities they are drawn with.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"
#include "testing/GeomMatchers.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cad;
using namespace testsupport;

using geom::kPi;
using geom::Point3d;

// Checks explode on three kinds. A lightweight polyline gives lines and arcs at its elevation,
// with its thickness and colour. A block reference gives placed copies of its block's entities,
// plus texts for constant attribute definitions and visible attributes. A multi-line text gives
// one Text per fragment. Pieces owns whatever explode appends and deletes it on scope exit, so
// pieces are freed even when an assertion returns early. kClose is the tolerance for every point
// comparison.
constexpr geom::Tolerance kClose{1e-9, 1e-9};

// Owns the pieces an explosion gives.
struct Pieces {
    ~Pieces() {
        for (Entity* piece : list)
            delete piece;
    }
    // Casts the piece at index to T and records a failure naming the index when the piece is of
    // another kind. at checks the index against the list.
    template <class T> const T& as(std::size_t index) const {
        const T* piece = rxCast<T>(list.at(index));
        EXPECT_NE(piece, nullptr) << "piece " << index;
        return *piece;
    }
    std::vector<Entity*> list;
};

void expectPoint(const Point3d& actual, const Point3d& expected) {
    EXPECT_THAT(actual, IsNear(expected, kClose));
}

TEST(PolylineExplode, StraightAndBulgedSegmentsBecomeLinesAndArcsWithThePolylinesProperties) {
    Polyline polyline;
    polyline.addVertexAt(0, {0, 0});
    // The bulge of 1 belongs to the segment that starts at this vertex, from (10,0) to (10,10).
    polyline.addVertexAt(1, {10, 0}, 1);
    polyline.addVertexAt(2, {10, 10});
    polyline.addVertexAt(3, {10, 10});
    // Closing adds a segment from (10,10) back to (0,0), so there are four segments: a line, an
    // arc, one of no length and the closing line.
    polyline.setClosed(true);
    polyline.setElevation(2);
    polyline.setThickness(1.5);
    polyline.setColorIndex(3);
    Pieces pieces;
    ASSERT_EQ(polyline.explode(pieces.list), Status::Ok);
    // The segment of no length between the two equal vertices gives nothing.
    ASSERT_EQ(pieces.list.size(), 3u);
    const auto& first = pieces.as<Line>(0);
    expectPoint(first.startPoint(), {0, 0, 2});
    expectPoint(first.endPoint(), {10, 0, 2});
    EXPECT_EQ(first.thickness(), 1.5);
    // A bulge of 1 is a half circle turning left from (10,0) to (10,10).
    const auto& half = pieces.as<Arc>(1);
    // The centre is the chord's midpoint, and a bulge of 1 gives a radius of half the chord: 10 /
    // 2 = 5.
    expectPoint(half.center(), {10, 5, 2});
    EXPECT_NEAR(half.radius(), 5, 1e-9);
    expectPoint(half.startPoint(), {10, 0, 2});
    expectPoint(half.endPoint(), {10, 10, 2});
    // The start angle is 3π/2 because (10,0) lies straight below the centre (10,5).
    EXPECT_NEAR(half.startAngle(), 3 * kPi / 2, 1e-9);
    const auto& closing = pieces.as<Line>(2);
    expectPoint(closing.startPoint(), {10, 10, 2});
    expectPoint(closing.endPoint(), {0, 0, 2});
    for (const Entity* piece : pieces.list)
        EXPECT_EQ(piece->colorIndex(), 3);
}

TEST(PolylineExplode, AClockwiseBulgeGivesAnArcRunningTheOtherWay) {
    Polyline polyline;
    // A bulge of -1 on the only segment gives a clockwise half circle with centre (5,0) and radius
    // 5.
    polyline.addVertexAt(0, {0, 0}, -1);
    polyline.addVertexAt(1, {10, 0});
    Pieces pieces;
    ASSERT_EQ(polyline.explode(pieces.list), Status::Ok);
    ASSERT_EQ(pieces.list.size(), 1u);
    const auto& arc = pieces.as<Arc>(0);
    // Clockwise from (0,0) over (5,5) to (10,0): counter-clockwise from (10,0) to (0,0).
    expectPoint(arc.startPoint(), {10, 0, 0});
    expectPoint(arc.endPoint(), {0, 0, 0});
    // The end angle is π because (0,0) lies due west of the centre (5,0), while the start (10,0)
    // is at angle 0.
    EXPECT_NEAR(arc.endAngle(), kPi, 1e-9);

    Polyline single;
    // A single vertex has no segments, so explode succeeds and appends nothing.
    single.addVertexAt(0, {1, 1});
    Pieces none;
    EXPECT_EQ(single.explode(none.list), Status::Ok);
    EXPECT_TRUE(none.list.empty());
}

class ReferenceExplode : public ::testing::Test {
protected:
    // A block with a line, a circle, a constant attribute definition and one that asks for a value,
    // inserted turned a quarter and scaled 2, with a visible and an invisible attribute.
    void SetUp() override {
        auto* constant = new AttributeDefinition({0, -2, 0}, "CONST", "KIND", "");
        constant->setConstant(true);
        block = addBlock(db, "PART",
                         {new Line({0, 0, 0}, {10, 0, 0}), new Circle({5, 5, 0}, 1), constant,
                          new AttributeDefinition({0, 2, 0}, "", "NAME", "Name?")});
        // Placing at (100,100) with rotation π/2 and scale 2 maps a block point (x,y) to (100 -
        // 2y, 100 + 2x).
        reference = makeReference({100, 100, 0}, kPi / 2, {2, 2, 2});
    }

    // Appends the reference to model space, then gives it two attributes tagged NAME, both colour
    // 5: VAL is visible and HIDDEN is not. Each attribute, and then the reference, is closed
    // before the id is returned, so tests open it afresh.
    ObjectId makeReference(Point3d position, double rotation, Scale3d scale) {
        auto* made = new BlockReference(position, block);
        made->setRotation(rotation);
        made->setScaleFactors(scale);
        ObjectPtr<BlockTableRecord> modelSpace(db.modelSpaceId(), OpenMode::ForWrite);
        ObjectId id;
        EXPECT_EQ(modelSpace->appendEntity(made, id), Status::Ok);
        for (auto [value, invisible] : {std::pair{"VAL", false}, std::pair{"HIDDEN", true}}) {
            auto* attribute = new AttributeReference({100, 104, 0}, value, "NAME");
            attribute->setInvisible(invisible);
            attribute->setColorIndex(5);
            ObjectId attributeId;
            made->appendAttribute(attribute, attributeId);
            attribute->close();
        }
        made->close();
        return id;
    }

    Database db;
    ObjectId block;
    ObjectId reference;
};

TEST_F(ReferenceExplode, GivesPlacedCopiesOfWhatTheReferenceShowsAndItsVisibleAttributesAsTexts) {
    ObjectPtr<BlockReference> open(reference, OpenMode::ForRead);
    Pieces pieces;
    ASSERT_EQ(open->explode(pieces.list), Status::Ok);
    // Four pieces: line, circle, constant text and VAL. The prompting definition and the invisible
    // HIDDEN give nothing.
    ASSERT_EQ(pieces.list.size(), 4u);
    const auto& line = pieces.as<Line>(0);
    expectPoint(line.startPoint(), {100, 100, 0});
    // The block line's end (10,0) maps to (100 - 0, 100 + 20) = (100,120).
    expectPoint(line.endPoint(), {100, 120, 0});
    const auto& circle = pieces.as<Circle>(1);
    // The centre (5,5) maps to (100 - 10, 100 + 10) = (90,110), and the radius 1 doubles to 2.
    expectPoint(circle.center(), {90, 110, 0});
    EXPECT_NEAR(circle.radius(), 2, 1e-9);
    // The constant definition shows its value; the other definition does not show in references.
    const auto& constant = pieces.as<Text>(2);
    EXPECT_EQ(constant.isA(), Text::desc());
    EXPECT_EQ(constant.textString(), "CONST");
    // The definition's (0,-2) maps to (100 + 4, 100 + 0) = (104,100), and its height takes the
    // reference's scale of 2.
    expectPoint(constant.position(), {104, 100, 0});
    EXPECT_NEAR(constant.height(), 2 * Text::kDefaultHeight, 1e-9);
    const auto& value = pieces.as<Text>(3);
    EXPECT_EQ(value.isA(), Text::desc());
    EXPECT_EQ(value.textString(), "VAL");
    // The attribute's text keeps the attribute's own position (100,104) and colour; the
    // reference's transform does not move it again.
    expectPoint(value.position(), {100, 104, 0});
    EXPECT_EQ(value.colorIndex(), 5);
    for (const Entity* piece : pieces.list)
        EXPECT_FALSE(piece->isDatabaseResident());
}

TEST_F(ReferenceExplode, ACircleUnderUnequalScalesCannotBeExplodedAndNothingIsGiven) {
    // Scales of 2,1,1 would stretch the block's circle unevenly. The whole explode is refused even
    // though the line alone could be placed, so the list stays empty.
    const ObjectId stretched = makeReference({0, 0, 0}, 0, {2, 1, 1});
    ObjectPtr<BlockReference> open(stretched, OpenMode::ForRead);
    Pieces pieces;
    EXPECT_EQ(open->explode(pieces.list), Status::NotApplicable);
    EXPECT_TRUE(pieces.list.empty());
}

TEST(MTextExplode, EveryFragmentBecomesATextOnItsBaseLine) {
    MText mtext;
    // The test expects only the strings AB and CD. The paragraph break splits the fragments, and
    // the format codes are not part of the fragments' strings.
    mtext.setContents("AB\\P{\\C1;CD}");
    mtext.setLocation({0, 10, 0});
    mtext.setTextHeight(1);
    mtext.setColorIndex(2);
    Pieces pieces;
    ASSERT_EQ(mtext.explode(pieces.list), Status::Ok);
    ASSERT_EQ(pieces.list.size(), 2u);
    const auto& first = pieces.as<Text>(0);
    EXPECT_EQ(first.textString(), "AB");
    // The first baseline is the location's y of 10 less the text height of 1.
    expectPoint(first.position(), {0, 9, 0});
    EXPECT_TRUE(first.isDefaultAlignment());
    const auto& second = pieces.as<Text>(1);
    EXPECT_EQ(second.textString(), "CD");
    // Each next line drops by 5/3 of the height: 9 - 5/3 ≈ 7.33. The piece keeps the multi-line
    // text's colour 2.
    expectPoint(second.position(), {0, 9 - 5.0 / 3, 0});
    EXPECT_EQ(second.colorIndex(), 2);
}

} // namespace
