// Geometric extents of every kind.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"
#include "testing/GeomMatchers.h"

#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace cad;
using namespace testsupport;

using geom::kPi;
using geom::Point3d;

// Checks getGeomExtents against boxes worked by hand. A table of cases builds entities, gives the
// expected minimum and maximum corners, and compares them within 1e-9. Separate tests cover an
// empty polyline, block references (scaled, with attributes, and one whose block holds itself) and
// a polyline whose huge bulge overflows, read back from a saved drawing file. The builder
// functions set only the fields the cases vary. kHalfRoot2 is cos π/4 = sin π/4, which the arc
// cases need.
const double kHalfRoot2 = std::sqrt(0.5);

struct ExtentsCase {
    const char* name;
    std::function<Entity*()> make;
    Point3d min, max;
};

Entity* lineWithThickness() {
    auto* line = new Line({0, 0, 0}, {1, 0, 0});
    // The thickness of 2 extrudes along the Z normal, so the box reaches z 2.
    line->setThickness(2);
    return line;
}

Entity* circleFacingX() {
    auto* circle = new Circle({5, 0, 0}, 1);
    // A normal along X puts the circle in the YZ plane: x stays 5 while y and z span ±1.
    circle->setNormal({1, 0, 0});
    return circle;
}

// Each pair is a vertex and the bulge of the segment starting at it. Appending at numVerts keeps
// the listed order.
Entity* polyline(std::initializer_list<std::pair<geom::Point2d, double>> vertices, bool closed = false,
                 double elevation = 0) {
    auto* result = new Polyline;
    for (const auto& [point, bulge] : vertices)
        result->addVertexAt(result->numVerts(), point, bulge);
    result->setClosed(closed);
    result->setElevation(elevation);
    return result;
}

Entity* text(const char* string, double height, TextHorzMode horizontal, TextVertMode vertical,
             double rotation = 0, double widthFactor = 1) {
    // The text is positioned at (1,1,0) and aligned at (10,10,0). The cases show that left and
    // base text is placed from the position, and the other modes from the alignment point.
    auto* result = new Text({1, 1, 0}, string, height, rotation);
    result->setAlignmentPoint({10, 10, 0});
    result->setHorizontalMode(horizontal);
    result->setVerticalMode(vertical);
    result->setWidthFactor(widthFactor);
    return result;
}

Entity* mtext(const char* contents, MTextAttachment attachment, double width = 0) {
    auto* result = new MText;
    result->setLocation({0, 10, 0});
    result->setContents(contents);
    result->setTextHeight(1);
    result->setAttachment(attachment);
    result->setWidth(width);
    return result;
}

const ExtentsCase kCases[] = {
    {"line",
     [] {
         // Each coordinate takes the smaller and the larger of the two ends.
         return new Line({1, 2, 3}, {4, 0, 5});
     },
     {1, 0, 3},
     {4, 2, 5}},
    {"line with thickness", lineWithThickness, {0, 0, 0}, {1, 0, 2}},
    {"circle",
     [] {
         return new Circle({1, 1, 0}, 2);
     },
     {-1, -1, 0},
     {3, 3, 0}},
    {"circle facing X", circleFacingX, {5, -1, -1}, {5, 1, 1}},
    {"quarter arc",
     [] {
         // The ends are (1,0) and (0,1), so the box is (0,0)-(1,1) without any other point of the
         // arc.
         return new Arc({0, 0, 0}, 1, 0, kPi / 2);
     },
     {0, 0, 0},
     {1, 1, 0}},
    {"arc over the top",
     [] {
         // The ends are (±kHalfRoot2, kHalfRoot2), and the arc passes the top (0,1), which sets
         // max y.
         return new Arc({0, 0, 0}, 1, kPi / 4, 3 * kPi / 4);
     },
     {-kHalfRoot2, kHalfRoot2, 0},
     {kHalfRoot2, 1, 0}},
    {"arc through angle zero",
     [] {
         // Running counter-clockwise from 3π/2 through 0 to π/2 passes (1,0), which sets max x.
         // The ends give y of ±1.
         return new Arc({0, 0, 0}, 1, 3 * kPi / 2, kPi / 2);
     },
     {0, -1, 0},
     {1, 1, 0}},
    {"polyline with a half circle below",
     [] {
         // Positive bulge from (0,0) to (2,0): counter-clockwise about (1,0) from angle π to 2π,
         // through the bottom (1,-1).
         return polyline({{{0, 0}, 1}, {{2, 0}, 0}});
     },
     {0, -1, 0},
     {2, 0, 0}},
    {"closing segment bulges",
     [] {
         // Closing from (2,0) to (0,0) with bulge -1 runs clockwise about (1,0) from 0 down
         // through (1,-1). The elevation puts z at 5.
         return polyline({{{0, 0}, 0}, {{2, 0}, -1}}, true, 5);
     },
     {0, -1, 5},
     {2, 0, 5}},
    {"2-D polyline's closing segment bulges",
     [] {
         // The lightweight source is held by a unique_ptr and deleted when the lambda returns;
         // only the converted entity is handed back.
         const std::unique_ptr<Entity> lightweight(polyline({{{0, 0}, 0}, {{2, 0}, -1}}, true, 5));
         return polyline2dFrom(*rxCast<Polyline>(lightweight.get()));
     },
     {0, -1, 5},
     {2, 0, 5}},
    {"open polyline ignores the last bulge",
     [] {
         // An open polyline has no segment starting at its last vertex, so the bulge of 1 there
         // adds nothing.
         return polyline({{{0, 0}, 0}, {{2, 0}, 1}});
     },
     {0, 0, 0},
     {2, 0, 0}},
    {"point",
     [] {
         return new Point({1, 2, 3});
     },
     {1, 2, 3},
     {1, 2, 3}},
    {"left text", [] { return text("AB", 2, TextHorzMode::Left, TextVertMode::Base); }, {1, 1, 0}, {5, 3, 0}},
    {"narrow CJK text",
     [] { return text("\u673a\u623f", 1, TextHorzMode::Left, TextVertMode::Base, 0, 0.5); },
     {1, 1, 0},
     {3, 2, 0}},
    {"middle text",
     [] { return text("AB", 2, TextHorzMode::Middle, TextVertMode::Base); },
     {8, 9, 0},
     {12, 11, 0}},
    {"right top text",
     [] { return text("AB", 2, TextHorzMode::Right, TextVertMode::Top); },
     {6, 8, 0},
     {10, 10, 0}},
    {"turned text",
     [] { return text("AB", 2, TextHorzMode::Left, TextVertMode::Base, kPi / 2); },
     {-1, 1, 0},
     {1, 5, 0}},
    {"aligned text runs from its position to its alignment point",
     [] { return text("A", std::sqrt(2.0), TextHorzMode::Aligned, TextVertMode::Top); },
     {0, 1, 0},
     {10, 11, 0}},
    {"two-line mtext",
     [] { return mtext("AB\\PCD", MTextAttachment::TopLeft); },
     {0, 10 - 8.0 / 3, 0},
     {2, 10, 0}},
    {"mtext with a width",
     [] { return mtext("A", MTextAttachment::BottomRight, 10); },
     {-10, 10, 0},
     {0, 11, 0}},
    {"mtext in the middle",
     [] { return mtext("ABCD\nE", MTextAttachment::MiddleCenter); },
     {-2, 10 - 4.0 / 3, 0},
     {2, 10 + 4.0 / 3, 0}},
};

TEST(GeomExtents, OfEveryKind) {
    for (const ExtentsCase& c : kCases) {
        std::unique_ptr<Entity> entity(c.make());
        geom::Extents3d extents;
        ASSERT_EQ(entity->getGeomExtents(extents), Status::Ok) << c.name;
        EXPECT_THAT(extents.minPoint, IsNear(c.min, {1e-9, 1e-9})) << c.name;
        EXPECT_THAT(extents.maxPoint, IsNear(c.max, {1e-9, 1e-9})) << c.name;
    }
}

TEST(GeomExtents, EmptyPolylineHasNone) {
    Polyline empty;
    geom::Extents3d extents;
    // With no vertices there is nothing to measure, and the result is NotApplicable.
    EXPECT_EQ(empty.getGeomExtents(extents), Status::NotApplicable);
}

// The block's entities placed by the reference, its visible attributes, but not the variable
// attribute definitions of the block.
TEST(GeomExtents, OfABlockReference) {
    Database db;
    auto* definition = new AttributeDefinition({50, 50, 0}, "", "TAG", "Tag?");
    const ObjectId block = addBlock(db, "BOX", {new Line({0, 0, 0}, {1, 1, 0}), definition});
    auto* reference = new BlockReference({10, 0, 0}, block);
    reference->setScaleFactors({2, 2, 1});
    ObjectPtr<BlockTableRecord> modelSpace(db.modelSpaceId(), OpenMode::ForWrite);
    // The reference stays open for write after appending, which lets the test measure it and add
    // attributes; it is closed at the end.
    ASSERT_EQ(modelSpace->appendEntity(reference), Status::Ok);
    geom::Extents3d extents;
    ASSERT_EQ(reference->getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents.minPoint, (Point3d{10, 0, 0}));
    // The block line (0,0)-(1,1) scaled by 2 and moved by (10,0) gives (10,0)-(12,2). The
    // definition at (50,50) adds nothing.
    EXPECT_EQ(extents.maxPoint, (Point3d{12, 2, 0}));

    for (bool invisible : {true, false}) {
        auto* attribute = new AttributeReference({20, 0, 0}, "X", "TAG", 1);
        attribute->setInvisible(invisible);
        ObjectId id;
        ASSERT_EQ(reference->appendAttribute(attribute, id), Status::Ok);
        attribute->close();
    }
    ASSERT_EQ(reference->getGeomExtents(extents), Status::Ok);
    // The visible attribute "X" at (20,0) with height 1 spans (20,0)-(21,1), raising max x to 21
    // while max y stays 2.
    EXPECT_EQ(extents.maxPoint, (Point3d{21, 2, 0}));
    reference->close();
}

// A block that (wrongly) holds a reference to itself is measured once instead of forever: the inner
// reference adds nothing.
TEST(GeomExtents, SelfReferringBlockEnds) {
    Database db;
    const ObjectId block = addBlock(db, "LOOP", {new Line({0, 0, 0}, {1, 1, 0})});
    {
        // The record is opened in its own scope, so it is closed again before the outer reference
        // is added.
        ObjectPtr<BlockTableRecord> record(block, OpenMode::ForWrite);
        auto* inner = new BlockReference({5, 0, 0}, block);
        ASSERT_EQ(record->appendEntity(inner), Status::Ok);
        inner->close();
    }
    const ObjectId id = addEntity(db, new BlockReference({0, 0, 0}, block));
    ObjectPtr<BlockReference> reference(id, OpenMode::ForRead);
    geom::Extents3d extents;
    ASSERT_EQ(reference->getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents.minPoint, (Point3d{0, 0, 0}));
    // Measured once more, the inner reference at (5,0) would have raised max to (6,1).
    EXPECT_EQ(extents.maxPoint, (Point3d{1, 1, 0}));
}

bool isFinite(const geom::Point3d& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// Whether every number the entity draws is one: no point, centre or axis that overflowed.
bool drawsOnlyNumbers(const Entity& entity) {
    GraphicsRecorder recorder;
    recorder.geometry().draw(entity);
    // The arc fields are checked on every primitive, not only on arcs.
    return std::ranges::all_of(recorder.graphics(), [](const shared::GraphicPrimitive& primitive) {
        const shared::RecordedArc& arc = primitive.arc;
        return std::ranges::all_of(primitive.points, isFinite) && isFinite(arc.center) &&
               isFinite(arc.majorAxis.asPoint()) && isFinite(arc.minorAxis.asPoint()) &&
               std::isfinite(arc.sweep);
    });
}

// A bulge so large that its arc's centre and radius overflow (a damaged drawing file held 1.13e277,
// and a DXF file may give one too) leaves that arc out of what the polyline draws and of its band,
// whose faces are counted by the arc's turn; the rest is drawn and measured as it stands. So it is
// in a drawing file read back, whose reading measures it.
TEST(GeomExtents, APolylineArcThatOverflowsIsLeftOut) {
    auto* lightweight = new Polyline;
    // The widths passed here and on the next vertex let the drawing also hold the band that the
    // overview test comment describes.
    ASSERT_EQ(lightweight->addVertexAt(0, {0, 0}, 1.13e277, 0.1, 0.2), Status::Ok);
    ASSERT_EQ(lightweight->addVertexAt(1, {10, 0}, -0.25, 0.3, 0.3), Status::Ok);
    ASSERT_EQ(lightweight->addVertexAt(2, {10, 10}), Status::Ok);
    // The arc that holds, and the first vertex.
    Polyline rest;
    ASSERT_EQ(rest.addVertexAt(0, {10, 0}, -0.25, 0.3, 0.3), Status::Ok);
    ASSERT_EQ(rest.addVertexAt(1, {10, 10}), Status::Ok);
    geom::Extents3d expected;
    ASSERT_EQ(rest.getGeomExtents(expected), Status::Ok);
    // The overflowing arc is left out, but its start vertex (0,0) still counts, so the origin is
    // added to the expected box.
    expected.addPoint(Point3d::kOrigin);

    testsupport::TempFolder folder;
    {
        Database db;
        // Both a 2-D polyline and the lightweight one are saved, so each kind is read back and
        // checked.
        addEntity(db, polyline2dFrom(*lightweight));
        addEntity(db, lightweight);
        ASSERT_EQ(db.saveAs(folder / "arc.dwg"), Status::Ok);
    }
    Database read(false);
    ASSERT_EQ(read.readDwgFile(folder / "arc.dwg"), Status::Ok);
    const std::vector<ObjectId> ids =
        ObjectPtr<BlockTableRecord>(read.modelSpaceId(), OpenMode::ForRead)->entityIds();
    // Exactly the two saved polylines must come back in model space.
    ASSERT_EQ(ids.size(), 2u);
    for (ObjectId id : ids) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        SCOPED_TRACE(entity->dxfName());
        EXPECT_TRUE(drawsOnlyNumbers(*entity));
        geom::Extents3d extents;
        ASSERT_EQ(entity->getGeomExtents(extents), Status::Ok);
        // Compares using isEqualTo and prints both corners on failure.
        EXPECT_TRUE(extents.minPoint.isEqualTo(expected.minPoint) &&
                    extents.maxPoint.isEqualTo(expected.maxPoint))
            << extents.minPoint.x << "," << extents.minPoint.y << " " << extents.maxPoint.x << ","
            << extents.maxPoint.y;
    }
}

} // namespace
