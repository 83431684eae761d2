// A block reference measured by what it draws where it lands: tight under any rotation, mirror
// or scale, nested references and attributes included, placed again by a parent's transform, and
// measured anew when its block, or a block inside it, changes.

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
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "cad/graphics/BlockGraphics.h"
#include "cad/graphics/DrawnExtents.h"
#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace cad;
using namespace testsupport;

using geom::Point3d;
using Place = std::function<Point3d(const Point3d&)>;

// Checks both corners of the box against the expected ones, passing the same tolerance twice to
// IsNear. The 1e-9 default suits boxes computed exactly; callers whose expectation comes from
// sampled curves pass a looser one.
void expectBox(const geom::Extents3d& box, Point3d min, Point3d max, double tolerance = 1e-9) {
    EXPECT_THAT(box.minPoint, IsNear(min, {tolerance, tolerance}));
    EXPECT_THAT(box.maxPoint, IsNear(max, {tolerance, tolerance}));
}

// Builds a reference with its rotation and scale already set before it enters the drawing, and
// returns the id that addEntity gives it. The tests later open the reference by this id to measure
// it.
ObjectId insert(Database& db, ObjectId block, Point3d position, double rotation, Scale3d scale = {}) {
    auto* reference = new BlockReference(position, block);
    reference->setRotation(rotation);
    reference->setScaleFactors(scale);
    return addEntity(db, reference);
}

// Opens the entity only for the call. If getGeomExtents does not return Ok, this records a
// non-fatal failure and still returns the extents object.
geom::Extents3d extentsOf(ObjectId id) {
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    geom::Extents3d extents;
    EXPECT_EQ(entity->getGeomExtents(extents), Status::Ok);
    return extents;
}

// Where a reference at `position`, turned and scaled, puts a point of a block whose origin is
// `origin`: scaled along the block's axes, then turned.
Place placedBy(Point3d position, double rotation, Scale3d scale, Point3d origin = {}) {
    // Captures by value, so the returned Place can outlive the arguments. The order matches a
    // reference's own: subtract the block origin, scale along the block axes, turn, then add the
    // position. For example, a rotation of pi/2 with scale 1 and origin 0 sends (1, 0) to
    // (position.x, position.y + 1). The z of the result is always 0, because every case here is
    // flat.
    return [=](const Point3d& p) {
        const double x = (p.x - origin.x) * scale.x;
        const double y = (p.y - origin.y) * scale.y;
        return Point3d{position.x + x * std::cos(rotation) - y * std::sin(rotation),
                       position.y + x * std::sin(rotation) + y * std::cos(rotation), 0};
    };
}

// The figure every case draws, in block coordinates: a closed triangle, a circle, an arc and a text.
std::vector<Entity*> figure() {
    // Each vertex is added at numVerts, so it goes to the end. The corners (0,0), (100,0) and
    // (50,86.6) must stay equal to the list that addPlacedFigure places.
    auto* triangle = new Polyline;
    for (const geom::Point2d& p : {geom::Point2d{0, 0}, {100, 0}, {50, 86.6}})
        triangle->addVertexAt(triangle->numVerts(), p);
    triangle->setClosed(true);
    // The same text, at (10,-20) with height 5, is built again in addPlacedFigure to find its box.
    // A change here has to be made there as well.
    auto* text = new Text({10, -20, 0}, "AB", 5);
    // The circle has centre (50,30) and radius 10; the arc has centre 0, radius 50 and runs from
    // 0.2 to 1.2 radians. addPlacedFigure samples exactly these numbers.
    return {triangle, new Circle({50, 30, 0}, 10), new Arc({0, 0, 0}, 50, 0.2, 1.2), text};
}

// The figure's box placed, measured independently: its corners, and its curves finely sampled.
void addPlacedFigure(geom::Extents3d& box, const Place& place) {
    // The corners alone are enough for the triangle: scaling and turning keep its sides straight,
    // so each placed side's box is held by its ends.
    for (const Point3d& corner : {Point3d{0, 0, 0}, {100, 0, 0}, {50, 86.6, 0}})
        box.addPoint(place(corner));
    // Because the loop uses i <= kSamples, it visits 20001 points, and both ends of each range are
    // included.
    constexpr int kSamples = 20000;
    for (int i = 0; i <= kSamples; ++i) {
        // t covers one full turn of the circle.
        const double t = 2 * geom::kPi * i / kSamples;
        box.addPoint(place({50 + 10 * std::cos(t), 30 + 10 * std::sin(t), 0}));
        // a runs from exactly 0.2 to exactly 1.2, so the arc's end points are among the samples.
        const double a = 0.2 + 1.0 * i / kSamples;
        box.addPoint(place({50 * std::cos(a), 50 * std::sin(a), 0}));
    }
    // The text's own block-space box is found, and then its four corners are placed. The expected
    // box is therefore the placed box of the text's box, which under a turn is a turned
    // rectangle's box.
    geom::Extents3d text;
    Text({10, -20, 0}, "AB", 5).getGeomExtents(text);
    for (const Point3d& corner : {text.minPoint, text.maxPoint, Point3d{text.minPoint.x, text.maxPoint.y, 0},
                                  Point3d{text.maxPoint.x, text.minPoint.y, 0}})
        box.addPoint(place(corner));
}

// Holds one transform to try: the reference's rotation and its scale factors, under a name for the
// trace.
struct TransformCase {
    const char* name;
    double rotation;
    Scale3d scale;
};

// The cases cover a negative scale along either axis, uneven scaling, a turn past a half turn, a
// quarter turn, and a mirror with no turn.
const TransformCase kTransforms[] = {
    {"turned 30 degrees", geom::kPi / 6, {1, 1, 1}},
    {"mirrored and turned", geom::kPi / 6, {-1, 1, 1}},
    {"scaled unevenly and turned", geom::kPi / 4, {2, 0.5, 1}},
    {"mirrored in y, scaled, turned past a half turn", geom::kPi * 10 / 9, {1.5, -3, 1}},
    {"a quarter turn", geom::kPi / 2, {1, 1, 1}},
    {"mirrored, not turned", 0, {-2, 1, 1}},
};

TEST(ReferenceExtents, AreThoseOfWhatTheBlockDrawsWhereTheReferencePlacesIt) {
    Database db;
    const ObjectId block = addBlock(db, "FIG", figure());
    const Point3d origin{10, 5, 0};
    // The origin is set after the block is built. placedBy receives the same origin, so block
    // points are measured from (10,5).
    ObjectPtr<BlockTableRecord>(block, OpenMode::ForWrite)->setOrigin(origin);
    for (const TransformCase& c : kTransforms) {
        SCOPED_TRACE(c.name);
        const Point3d position{5000, 7880, 0};
        geom::Extents3d expected;
        addPlacedFigure(expected, placedBy(position, c.rotation, c.scale, origin));
        // A new reference is inserted for each case. The tolerance is 1e-6 because the expected
        // box rests on 20000 samples, which can fall just short of a curve's extreme.
        expectBox(extentsOf(insert(db, block, position, c.rotation, c.scale)), expected.minPoint,
                  expected.maxPoint, 1e-6);
    }
}

TEST(ReferenceExtents, TakeNestedReferencesAndAttributesWhereTheyLand) {
    Database db;
    const ObjectId inner = addBlock(db, "FIG", figure());
    // The inner figure sits in HOLDER at (200,0), turned 30 degrees and mirrored in y.
    auto* nested = new BlockReference({200, 0, 0}, inner);
    nested->setRotation(geom::kPi / 6);
    nested->setScaleFactors({1, -1, 1});
    const ObjectId outer = addBlock(db, "HOLDER", {nested, new Line({0, 0, 0}, {10, 0, 0})});
    const ObjectId reference = insert(db, outer, {1000, 1000, 0}, geom::kPi / 4);
    // The attribute's box is taken from the attribute itself once it is appended. This test
    // therefore checks only that the reference's box includes it.
    geom::Extents3d attributeBox;
    {
        ObjectPtr<BlockReference> open(reference, OpenMode::ForWrite);
        auto* attribute = new AttributeReference({900, 900, 0}, "ROOM", "TAG", 20);
        attribute->setRotation(geom::kPi / 4);
        ObjectId id;
        ASSERT_EQ(open->appendAttribute(attribute, id), Status::Ok);
        attribute->getGeomExtents(attributeBox);
        attribute->close();
    }
    const Place outerPlace = placedBy({1000, 1000, 0}, geom::kPi / 4, {1, 1, 1});
    const Place innerPlace = placedBy({200, 0, 0}, geom::kPi / 6, {1, -1, 1});
    geom::Extents3d expected = attributeBox;
    // innerPlace runs first, carrying FIG into HOLDER, and outerPlace then carries HOLDER into the
    // drawing.
    addPlacedFigure(expected, [&](const Point3d& p) { return outerPlace(innerPlace(p)); });
    // HOLDER's own line is placed only by the outer reference.
    expected.addPoint(outerPlace({0, 0, 0})).addPoint(outerPlace({10, 0, 0}));
    expectBox(extentsOf(reference), expected.minPoint, expected.maxPoint, 1e-6);
}

TEST(ReferenceExtents, BestFitPlacesTheReferenceAgainByAParentTransform) {
    Database db;
    const ObjectId block = addBlock(db, "RING", {new Line({0, 0, 0}, {1, 0, 0}), new Circle({10, 0, 0}, 1)});
    const ObjectId reference = insert(db, block, {0, 0, 0}, geom::kPi / 4);
    ObjectPtr<BlockReference> open(reference, OpenMode::ForRead);
    geom::Extents3d fitted, own;
    ASSERT_EQ(open->geomExtentsBestFit(fitted), Status::Ok);
    ASSERT_EQ(open->getGeomExtents(own), Status::Ok);
    // A turned circle adds its own box, not its box turned.
    const double c = 10 / std::sqrt(2.0);
    expectBox(fitted, {0, 0, 0}, {c + 1, c + 1, 0});
    // For this reference, its own extents are expected to equal the best fit.
    EXPECT_EQ(own, fitted);

    geom::Extents3d moved;
    // A parent translation of 5 along x moves both corners by exactly 5.
    ASSERT_EQ(open->geomExtentsBestFit(moved, geom::Matrix3d::translation({5, 0, 0})), Status::Ok);
    expectBox(moved, {5, 0, 0}, {c + 6, c + 1, 0});
}

TEST(ReferenceExtents, FollowChangesOfTheBlockAndOfTheBlocksInsideIt) {
    Database db;
    const ObjectId inner = addBlock(db, "INNER", {new Line({0, 0, 0}, {10, 0, 0})});
    const ObjectId outer = addBlock(db, "OUTER", {new BlockReference({100, 0, 0}, inner)});
    // The inner block's line from (0,0) to (10,0), turned a quarter turn, runs from (0,0) to
    // (0,10).
    const ObjectId turned = insert(db, inner, {0, 0, 0}, geom::kPi / 2);
    // OUTER holds INNER at (100,0), so the line spans x from 100 to 110.
    const ObjectId holder = insert(db, outer, {0, 0, 0}, 0);
    expectBox(extentsOf(turned), {0, 0, 0}, {0, 10, 0});
    expectBox(extentsOf(holder), {100, 0, 0}, {110, 0, 0});

    // INNER holds only the line, so front() is that line.
    const ObjectId line = ObjectPtr<BlockTableRecord>(inner, OpenMode::ForRead)->entityIds().front();
    // Neither reference is touched, yet both boxes are expected to grow with the block's line, and
    // also through the nested block.
    ObjectPtr<Line>(line, OpenMode::ForWrite)->setEndPoint({20, 0, 0});
    expectBox(extentsOf(turned), {0, 0, 0}, {0, 20, 0});
    expectBox(extentsOf(holder), {100, 0, 0}, {120, 0, 0});

    // Block points are measured from the origin, so an origin of (5,0) moves the line to x from -5
    // to 15. The turned reference gives y from -5 to 15, and the holder gives x from 95 to 115.
    ObjectPtr<BlockTableRecord>(inner, OpenMode::ForWrite)->setOrigin({5, 0, 0});
    expectBox(extentsOf(turned), {0, -5, 0}, {0, 15, 0});
    expectBox(extentsOf(holder), {95, 0, 0}, {115, 0, 0});
}

TEST(ReferenceExtents, NestedBlocksVisibleAttributesAndNothingToMeasure) {
    Database db;
    const ObjectId inner = addBlock(db, "INNER", {new Circle({0, 0, 0}, 1)});
    const ObjectId outer = addBlock(
        db, "OUTER",
        {new BlockReference({10, 0, 0}, inner), new AttributeDefinition({50, 50, 0}, "", "TAG", "")});
    // Turned a quarter turn, the circle nested at (10,0) with radius 1 lands at centre (0,10),
    // which gives the box (-1,9) to (1,11).
    const ObjectId reference = insert(db, outer, {0, 0, 0}, geom::kPi / 2);
    {
        ObjectPtr<BlockReference> open(reference, OpenMode::ForWrite);
        // At (-20,0), this attribute would widen the box if a hidden attribute were counted.
        auto* hidden = new AttributeReference({-20, 0, 0}, "X", "TAG");
        hidden->setInvisible(true);
        ObjectId id;
        ASSERT_EQ(open->appendAttribute(hidden, id), Status::Ok);
        hidden->close();
    }
    ObjectPtr<BlockReference> open(reference, OpenMode::ForRead);
    geom::Extents3d fitted;
    ASSERT_EQ(open->geomExtentsBestFit(fitted), Status::Ok);
    // Only the nested circle shows: the definition asks for a value and the attribute is hidden.
    expectBox(fitted, {-1, 9, 0}, {1, 11, 0});

    // A reference to an empty block gives NotApplicable. fitted is reused here, and its contents
    // afterward are not checked.
    const ObjectId empty = addBlock(db, "EMPTY", {});
    const ObjectId nothing = insert(db, empty, {0, 0, 0}, 0);
    ObjectPtr<BlockReference> openEmpty(nothing, OpenMode::ForRead);
    EXPECT_EQ(openEmpty->geomExtentsBestFit(fitted), Status::NotApplicable);
}

TEST(ReferenceExtents, ABlockHoldingAReferenceToItselfIsMeasuredOnce) {
    Database db;
    const ObjectId block = addBlock(db, "SELF", {new Line({0, 0, 0}, {1, 0, 0})});
    {
        ObjectPtr<BlockTableRecord> open(block, OpenMode::ForWrite);
        // SELF holds a reference to itself at (5,0). The expected box holds only the line from 0
        // to 1, so this self-reference adds nothing.
        auto* self = new BlockReference({5, 0, 0}, block);
        ASSERT_EQ(open->appendEntity(self), Status::Ok);
        self->close();
    }
    const ObjectId reference = insert(db, block, {0, 0, 0}, 0);
    ObjectPtr<BlockReference> open(reference, OpenMode::ForRead);
    geom::Extents3d fitted;
    ASSERT_EQ(open->geomExtentsBestFit(fitted), Status::Ok);
    expectBox(fitted, {0, 0, 0}, {1, 0, 0});
}

// A block nested in many others is drawn once, and kept once, with the block: the blocks that hold
// references to it keep its graphics placed, not copies of its entities, and still measure as
// tightly as drawing all they show, under turns of the reference and of the references nested.
TEST(ReferenceExtents, NestedBlocksAreKeptOnceEachAndMeasuredThroughTheirPlacements) {
    Database db;
    const ObjectId symbol =
        addBlock(db, "SYMBOL", {new Line({0, 0, 0}, {1, 0, 0}), new Circle({0, 1, 0}, 0.5)});
    // 200 references sit along x at 0, 2, up to 398, turned 0, 30, 60 and 90 degrees in turn.
    std::vector<Entity*> symbols;
    for (int i = 0; i < 200; ++i) {
        auto* reference = new BlockReference({i * 2.0, 0, 0}, symbol);
        reference->setRotation(geom::kPi / 6 * (i % 4));
        symbols.push_back(reference);
    }
    auto* grid = new BlockReference({0, 20, 0}, symbol);
    // The array is 10 by 10 at a spacing of 3.
    ASSERT_EQ(grid->setArray({10, 10, 3, 3}), Status::Ok);
    symbols.push_back(grid);
    const ObjectId floor = addBlock(db, "FLOOR", symbols);
    std::vector<Entity*> floors;
    for (int j = 0; j < 50; ++j) {
        // The 50 floors are 100 apart in y, turned 0, 15 and 30 degrees in turn.
        auto* reference = new BlockReference({0, j * 100.0, 0}, floor);
        reference->setRotation(geom::kPi / 12 * (j % 3));
        floors.push_back(reference);
    }
    const ObjectId site = addBlock(db, "SITE", floors);

    for (const double rotation : {0.0, geom::kPi / 2, geom::kPi / 4}) {
        SCOPED_TRACE(rotation);
        ObjectPtr<BlockReference> reference(insert(db, site, {7, 3, 0}, rotation), OpenMode::ForRead);
        geom::Extents3d measured, drawn;
        ASSERT_EQ(reference->getGeomExtents(measured), Status::Ok);
        ASSERT_EQ(drawnExtents(*reference, drawn), Status::Ok);
        // The tolerance scales with the box's diagonal, which makes it relative, 1e-9 of the
        // drawing's size.
        expectBox(measured, drawn.minPoint, drawn.maxPoint,
                  1e-9 * (1 + drawn.maxPoint.distanceTo(drawn.minPoint)));
    }
    const auto kept = [](ObjectId block) {
        return ObjectPtr<BlockTableRecord>(block, OpenMode::ForRead)->keptGraphics();
    };
    // Measuring the references is expected to have left kept graphics on all three blocks.
    ASSERT_TRUE(kept(site) && kept(floor) && kept(symbol));
    // SITE and FLOOR hold nothing but references, so they keep no graphics of their own, only
    // placements.
    EXPECT_TRUE(kept(site)->graphics.empty());
    EXPECT_EQ(kept(site)->nested.size(), 50u);
    EXPECT_TRUE(kept(floor)->graphics.empty());
    // 300 placements means the 200 single references plus the grid's 10 by 10 = 100 cells, each
    // cell counting on its own.
    EXPECT_EQ(kept(floor)->nested.size(), 300u);
    // A placement points at the symbol's own kept graphics, not at a copy.
    EXPECT_EQ(kept(floor)->nested.front().graphics, kept(symbol));
    // These are SYMBOL's line and circle.
    EXPECT_EQ(kept(symbol)->graphics.size(), 2u);
}

// Blocks that (wrongly) show one another are measured as drawing shows them, whichever is measured
// first and from wherever it is entered.
TEST(ReferenceExtents, BlocksShowingOneAnotherMeasureAsTheyDraw) {
    Database db;
    const ObjectId circle = addBlock(db, "CIRCLE", {new Circle({0, 0, 0}, 1)});
    const ObjectId first = addBlock(db, "FIRST", {new Line({0, 0, 0}, {1, 0, 0})});
    const ObjectId second = addBlock(db, "SECOND",
                                     {new Line({0, 0, 0}, {0, 1, 0}), new BlockReference({0, 10, 0}, first),
                                      new BlockReference({5, 5, 0}, circle)});
    // The reference to SECOND goes into FIRST, so FIRST and SECOND each show the other.
    addEntity(db, new BlockReference({10, 0, 0}, second), first);
    const ObjectId outside = addBlock(db, "OUTSIDE", {new BlockReference({0, -30, 0}, first)});
    // SECOND is measured first and again last, and in between each block is entered from
    // elsewhere. Every box must match drawing to the default 1e-9.
    for (const ObjectId block : {second, outside, first, circle, second}) {
        ObjectPtr<BlockReference> reference(insert(db, block, {0, 0, 0}, geom::kPi / 7), OpenMode::ForRead);
        geom::Extents3d measured, drawn;
        ASSERT_EQ(reference->getGeomExtents(measured), Status::Ok);
        ASSERT_EQ(drawnExtents(*reference, drawn), Status::Ok);
        expectBox(measured, drawn.minPoint, drawn.maxPoint);
    }
}

} // namespace
