// What each basic entity kind draws on its own: the primitives it records, where they stand and
// what they say.

#include "GraphicsTestSupport.h"

#include "cad/Placeholder.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace cad;
using namespace testsupport;
using geom::Point3d;
using geom::Vector3d;
using Kind = shared::PrimitiveKind;

// Coordinates are compared to within 1e-9 so rounding in the sines and cosines of arcs and turned
// text does not fail a case.
void expectPoint(const Point3d& actual, const Point3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

void expectVector(const Vector3d& actual, const Vector3d& expected) {
    expectPoint(actual.asPoint(), expected.asPoint());
}

// One entity kind: make returns a new entity the test then owns, kinds are the expected primitive
// kinds in order, and check runs only after those kinds matched, so it may index g up to their
// count.
struct KindCase {
    const char* name;
    std::function<Entity*()> make;
    std::vector<Kind> kinds;
    std::function<void(const shared::RecordedGraphics&)> check;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const KindCase& kind, std::ostream* out) {
    *out << kind.name;
}

Polyline* closedPolylineWithOneArc() {
    auto* polyline = new Polyline;
    polyline->addVertexAt(0, {0, 0});
    // The bulge of 1 on vertex 1 makes the segment from (10,0) to (10,10) a half circle about
    // (10,5), bowing out on the positive x side; closing adds the segment from (0,10) back to
    // (0,0), and elevation 2 lifts every point to z = 2.
    polyline->addVertexAt(1, {10, 0}, 1);
    polyline->addVertexAt(2, {10, 10});
    polyline->addVertexAt(3, {0, 10});
    polyline->setClosed(true);
    polyline->setElevation(2);
    return polyline;
}

const std::vector<KindCase> kKinds = {
    {"line",
     [] {
         return new Line({1, 2, 0}, {5, 6, 0});
     },
     {Kind::Polyline},
     [](const shared::RecordedGraphics& g) {
         ASSERT_EQ(g[0].points.size(), 2u);
         expectPoint(g[0].points[0], {1, 2, 0});
         expectPoint(g[0].points[1], {5, 6, 0});
     }},
    {"circle",
     [] {
         return new Circle({3, 4, 0}, 2);
     },
     {Kind::Arc},
     [](const shared::RecordedGraphics& g) {
         expectPoint(g[0].arc.center, {3, 4, 0});
         EXPECT_NEAR(g[0].arc.majorAxis.length(), 2, 1e-12);
         EXPECT_NEAR(g[0].arc.minorAxis.length(), 2, 1e-12);
         // A full circle is recorded as an arc with both axes as long as the radius and a sweep of
         // 2 pi.
         EXPECT_NEAR(g[0].arc.sweep, geom::kTwoPi, 1e-12);
     }},
    {"arc",
     [] {
         return new Arc({0, 0, 0}, 5, 0, geom::kPi / 2);
     },
     {Kind::Arc},
     [](const shared::RecordedGraphics& g) {
         const shared::RecordedArc& arc = g[0].arc;
         expectPoint(arcPointAt(arc, arc.start), {5, 0, 0});
         expectPoint(arcPointAt(arc, arc.start + arc.sweep), {0, 5, 0});
         // A quarter arc of radius 5 from angle 0: its start is (5,0), its end (0,5), and its
         // middle at pi/4 is about (3.536, 3.536).
         expectPoint(arcPointAt(arc, arc.start + arc.sweep / 2), {5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 0});
     }},
    // The straight run up to the bulge, the bulge as a half circle bowing out to x 15, then the
    // run back to the start; all at the elevation.
    {"polyline with a bulge",
     closedPolylineWithOneArc,
     {Kind::Polyline, Kind::Arc, Kind::Polyline},
     [](const shared::RecordedGraphics& g) {
         ASSERT_EQ(g[0].points.size(), 2u);
         expectPoint(g[0].points[1], {10, 0, 2});
         const shared::RecordedArc& arc = g[1].arc;
         expectPoint(arcPointAt(arc, arc.start + arc.sweep / 2), {15, 5, 2});
         // The straight segments after the bulge come as one polyline of three points, (10,10),
         // (0,10) and back to (0,0).
         ASSERT_EQ(g[2].points.size(), 3u);
         expectPoint(g[2].points[0], {10, 10, 2});
         expectPoint(g[2].points[2], {0, 0, 2});
     }},
    {"point",
     [] {
         return new Point({7, 8, 0});
     },
     {Kind::Polyline},
     [](const shared::RecordedGraphics& g) {
         // A point is recorded as a polyline of a single point.
         ASSERT_EQ(g[0].points.size(), 1u);
         expectPoint(g[0].points[0], {7, 8, 0});
     }},
    {"text",
     [] {
         return new Text({1, 1, 0}, "AB", 2);
     },
     {Kind::Text},
     [](const shared::RecordedGraphics& g) {
         EXPECT_EQ(g[0].text.text, "AB");
         expectPoint(g[0].text.origin, {1, 1, 0});
         // For height 2 the advance is 2 along x and the up vector 2 along y.
         expectVector(g[0].text.advance, {2, 0, 0});
         expectVector(g[0].text.up, {0, 2, 0});
     }},
    // Two characters 2 high are 4 wide: a right-aligned text ends at its alignment point, turned
    // with its rotation; its oblique slants the up direction forward.
    {"text aligned right, turned and slanted",
     [] {
         auto* text = new Text({0, 0, 0}, "AB", 2, geom::kPi / 2);
         text->setHorizontalMode(TextHorzMode::Right);
         text->setAlignmentPoint({10, 0, 0});
         text->setOblique(geom::kPi / 4);
         return text;
     },
     {Kind::Text},
     [](const shared::RecordedGraphics& g) {
         // Worked: the quarter turn makes the advance (0,2,0); two characters are 4 long, so the
         // text starts 4 back from (10,0) at (10,-4); the unslanted up would be (-2,0,0), and an
         // oblique of pi/4 adds tan(pi/4) times 2 along the advance, giving (-2,2,0).
         expectPoint(g[0].text.origin, {10, -4, 0});
         expectVector(g[0].text.advance, {0, 2, 0});
         expectVector(g[0].text.up, {-2, 2, 0});
     }},
    // A fit text is stretched from its position to its alignment point.
    {"fit text",
     [] {
         auto* text = new Text({0, 0, 0}, "AB", 1);
         text->setHorizontalMode(TextHorzMode::Fit);
         text->setAlignmentPoint({6, 0, 0});
         return text;
     },
     {Kind::Text},
     [](const shared::RecordedGraphics& g) {
         // Two characters spread over the 6 units from x 0 to x 6 give each an advance of 3,
         // although the height is only 1.
         expectVector(g[0].text.advance, {3, 0, 0});
     }},
    // Paragraphs one under the other, 5/3 of the height apart, hanging from the top left location.
    {"mtext",
     [] {
         auto* mtext = new MText;
         mtext->setLocation({0, 10, 0});
         mtext->setTextHeight(1);
         mtext->setContents("AB\\PC");
         return mtext;
     },
     {Kind::Text, Kind::Text},
     [](const shared::RecordedGraphics& g) {
         EXPECT_EQ(g[0].text.text, "AB");
         EXPECT_EQ(g[1].text.text, "C");
         // Worked: the location sits at y 10, the first baseline one height below at 9, and the
         // second 5/3 lower at about 7.333.
         expectPoint(g[0].text.origin, {0, 9, 0});
         expectPoint(g[1].text.origin, {0, 9 - 5.0 / 3, 0});
     }},
    // Centred attachments centre each line in the box of the widest one.
    {"mtext centred",
     [] {
         auto* mtext = new MText;
         mtext->setAttachment(MTextAttachment::BottomCenter);
         mtext->setTextHeight(1);
         mtext->setContents("ABCD\\PEF");
         return mtext;
     },
     {Kind::Text, Kind::Text},
     [](const shared::RecordedGraphics& g) {
         // Worked: ABCD is 4 wide, so the box runs from x -2 to 2 and ABCD starts at -2; EF is 2
         // wide, so it starts at -1; the bottom line EF sits on y 0 and the line above it 5/3
         // higher.
         expectPoint(g[0].text.origin, {-2, 5.0 / 3, 0});
         expectPoint(g[1].text.origin, {-1, 0, 0});
     }},
    {"attribute definition on its own shows its tag",
     [] {
         return new AttributeDefinition({0, 0, 0}, "default", "TAG", "Prompt?");
     },
     {Kind::Text},
     [](const shared::RecordedGraphics& g) { EXPECT_EQ(g[0].text.text, "TAG"); }},
    {"attribute",
     [] {
         return new AttributeReference({0, 0, 0}, "VALUE", "TAG");
     },
     {Kind::Text},
     [](const shared::RecordedGraphics& g) { EXPECT_EQ(g[0].text.text, "VALUE"); }},
    {"invisible attribute",
     [] {
         auto* attribute = new AttributeReference({0, 0, 0}, "VALUE", "TAG");
         attribute->setInvisible(true);
         return attribute;
     },
     {},
     [](const shared::RecordedGraphics&) {}},
    {"placeholder keeping extents",
     [] {
         auto* placeholder = new PlaceholderEntity;
         KeptRecord kept;
         kept.hasExtents = true;
         kept.extents = geom::Extents3d{{1, 2, 0}, {4, 6, 0}};
         placeholder->keep(std::move(kept));
         return placeholder;
     },
     {Kind::Polyline},
     [](const shared::RecordedGraphics& g) {
         // The kept box is drawn as a closed outline of five points: the first corner (1,2), the
         // opposite corner (4,6) as the third point, and (1,2) again to close it.
         ASSERT_EQ(g[0].points.size(), 5u);
         expectPoint(g[0].points[0], {1, 2, 0});
         expectPoint(g[0].points[2], {4, 6, 0});
         expectPoint(g[0].points[4], {1, 2, 0});
     }},
    {"placeholder without extents",
     [] { return new PlaceholderEntity; },
     {},
     [](const shared::RecordedGraphics&) {}},
};

class EntityGraphicsTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(EntityGraphicsTest, DrawsItsPrimitivesInTheDefaultTraits) {
    const std::unique_ptr<Entity> entity(GetParam().make());
    const shared::RecordedGraphics graphics = recordEntity(*entity);
    // An ASSERT here stops the case before check, which indexes primitives by position.
    ASSERT_EQ(kindsOf(graphics), GetParam().kinds);
    GetParam().check(graphics);
    // Without a layer, ByLayer falls back to colour 7, a continuous line of the default weight.
    for (const shared::GraphicPrimitive& primitive : graphics) {
        EXPECT_EQ(primitive.traits.color, 7);
        EXPECT_EQ(primitive.traits.lineWeight, 25);
        EXPECT_TRUE(primitive.traits.dashes.empty());
    }
}

// One test for each entry of kKinds.
INSTANTIATE_TEST_SUITE_P(AllKinds, EntityGraphicsTest, ::testing::ValuesIn(kKinds));

TEST(EntityGraphics, AnInvisibleEntityDrawsNothing) {
    Line line({0, 0, 0}, {1, 0, 0});
    line.setVisibility(false);
    // With visibility off, no primitive at all is recorded.
    EXPECT_TRUE(recordEntity(line).empty());
}

} // namespace
