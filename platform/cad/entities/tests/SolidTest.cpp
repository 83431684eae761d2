// The 2-D solid: its corners, extents, graphics and transform, and a drawing saved while the solid
// was kept as a placeholder of its DXF record, which opens with a solid.

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/TempFolder.h"

#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/dxf/DxfRecords.h"
#include "cad/entities/Solid.h"
#include "cad/graphics/GraphicsRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::IsNear;

// Reads each corner through getPointAt, so every test checks the public accessor; an index that
// does not return Ok adds a failure but the array is still returned, with that slot as getPointAt
// left it.
std::array<Point3d, Solid::kCorners> cornersOf(const Solid& solid) {
    std::array<Point3d, Solid::kCorners> corners;
    for (int i = 0; i < Solid::kCorners; ++i)
        EXPECT_EQ(solid.getPointAt(i, corners[static_cast<std::size_t>(i)]), Status::Ok);
    return corners;
}

TEST(Solid, HasFourCornersAndRefusesAnyOther) {
    // The three-point constructor makes the fourth corner a copy of the third, as the next check
    // expects.
    Solid triangle({0, 0, 1}, {10, 0, 1}, {0, 5, 1});
    EXPECT_EQ(cornersOf(triangle), (std::array<Point3d, 4>{{{0, 0, 1}, {10, 0, 1}, {0, 5, 1}, {0, 5, 1}}}));
    Point3d point{7, 7, 7};
    // One index below the range and one just past it, kCorners, so both ends of the 0 to kCorners
    // - 1 check are covered.
    for (int index : {-1, Solid::kCorners}) {
        EXPECT_EQ(triangle.getPointAt(index, point), Status::InvalidIndex) << index;
        EXPECT_EQ(triangle.setPointAt(index, {1, 1, 1}), Status::InvalidIndex) << index;
    }
    // The refused reads must not have written to the output point.
    EXPECT_EQ(point, (Point3d{7, 7, 7}));
    ASSERT_EQ(triangle.setPointAt(3, {10, 5, 1}), Status::Ok);
    EXPECT_EQ(cornersOf(triangle)[3], (Point3d{10, 5, 1}));
}

TEST(Solid, DrawsItsCornersFilledInTheOrderOfTheFormatAndMeasuresThemWithItsThickness) {
    // Corners are given in the order the format stores them, zigzag across the outline rather than
    // around it.
    Solid solid({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 2});
    GraphicsRecorder recorder;
    solid.worldDraw(&recorder);
    ASSERT_EQ(recorder.graphics().size(), 1u);
    EXPECT_EQ(recorder.graphics()[0].kind, shared::PrimitiveKind::Polygon);
    // The polygon takes the corners as 0, 1, 3, 2, so its outline goes around the quadrilateral
    // instead of crossing itself.
    EXPECT_EQ(recorder.graphics()[0].points,
              (std::vector<Point3d>{{0, 0, 0}, {10, 0, 0}, {10, 5, 2}, {0, 5, 0}}));
    geom::Extents3d extents;
    ASSERT_EQ(solid.getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents, (geom::Extents3d{{0, 0, 0}, {10, 5, 2}}));
    // A thickness of 3 extrudes the corners along the normal: the highest corner goes from z 2 to
    // 5 while the box's low corner stays at the origin.
    ASSERT_EQ(solid.setThickness(3), Status::Ok);
    ASSERT_EQ(solid.getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents, (geom::Extents3d{{0, 0, 0}, {10, 5, 5}}));
}

TEST(Solid, TransformMovesEveryCornerAndTurnsItsExtrusion) {
    Solid solid({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0});
    solid.setThickness(2);
    // The rotation acts first, a quarter turn about the x axis: corner (0,5,0) goes to (0,0,5),
    // then the translation gives (1,2,8), and the normal (0,0,1) becomes (0,-1,0).
    const geom::Matrix3d turn =
        geom::Matrix3d::translation({1, 2, 3}) * geom::Matrix3d::rotation(1.5707963267948966, {1, 0, 0}, {});
    ASSERT_EQ(solid.transformBy(turn), Status::Ok);
    const std::array<Point3d, 4> expected{{{1, 2, 3}, {11, 2, 3}, {1, 2, 8}, {11, 2, 8}}};
    const std::array<Point3d, 4> corners = cornersOf(solid);
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_THAT(corners[i], IsNear(expected[i], {1e-9, 1e-9})) << i;
    EXPECT_THAT(solid.normal(), IsNear({0, -1, 0}, {1e-9, 1e-9}));
    // A rotation and translation keep lengths, so the thickness stays 2.
    EXPECT_DOUBLE_EQ(solid.thickness(), 2);
}

// Seen from below (normal 0,0,-1) the object coordinates run the other way in x and z: the corners
// the solid files and lists are those, the ones it hands out and measures the world's.
TEST(Solid, KeepsItsCornersInObjectCoordinatesAndHandsOutWorldPoints) {
    Solid solid;
    ASSERT_EQ(solid.setNormal({0, 0, -2}), Status::Ok);
    for (int i = 0; i < Solid::kCorners; ++i)
        ASSERT_EQ(solid.setPointAt(i, {-400.0 - 120 * (i % 2), 100.0 * (i / 2), 3}), Status::Ok);
    EXPECT_EQ(cornersOf(solid),
              (std::array<Point3d, 4>{{{-400, 0, 3}, {-520, 0, 3}, {-400, 100, 3}, {-520, 100, 3}}}));
    ResBufPtr list(solid.entityList());
    std::vector<Point3d> listed;
    // Groups 10 to 13 of the entity list are the four corners, here in object coordinates: x and z
    // are negated, so (-400,0,3) is listed as (400,0,-3).
    for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype >= 10 && rb->restype <= 13)
            listed.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
    EXPECT_EQ(listed, (std::vector<Point3d>{{400, 0, -3}, {520, 0, -3}, {400, 100, -3}, {520, 100, -3}}));
    geom::Extents3d extents;
    ASSERT_EQ(solid.getGeomExtents(extents), Status::Ok);
    // The extents are taken from the world points, so the box runs from x -520 to -400 at z 3.
    EXPECT_EQ(extents, (geom::Extents3d{{-520, 0, 3}, {-400, 100, 3}}));
    GraphicsRecorder recorder;
    solid.worldDraw(&recorder);
    ASSERT_EQ(recorder.graphics().size(), 1u);
    // The drawing uses world points too, in the 0, 1, 3, 2 order of the polygon.
    EXPECT_EQ(recorder.graphics()[0].points,
              (std::vector<Point3d>{{-400, 0, 3}, {-520, 0, 3}, {-520, 100, 3}, {-400, 100, 3}}));
    // A new normal leaves the corners where they are in the world.
    ASSERT_EQ(solid.setNormal({0, 0, 1}), Status::Ok);
    EXPECT_EQ(cornersOf(solid),
              (std::array<Point3d, 4>{{{-400, 0, 3}, {-520, 0, 3}, {-400, 100, 3}, {-520, 100, 3}}}));
}

// A SOLID record with extended data, as DXFIN read it while the platform had no solid: the
// placeholder read it, and a save kept it as one.
constexpr const char* kSolidRecord = "5\n2A\n100\nAcDbEntity\n8\nPADS\n62\n3\n100\nAcDbTrace\n"
                                     "10\n0\n20\n0\n30\n2\n11\n10\n21\n0\n31\n2\n12\n0\n22\n5\n32\n4\n"
                                     "13\n10\n23\n5\n33\n4\n39\n1.5\n210\n0\n220\n0\n230\n1\n"
                                     "1001\nKQDATA\n1000\npad\n0\nEOF\n";

// The kept record reads the SOLID text above: groups 10 to 33 give the corners (0,0,2), (10,0,2),
// (0,5,4) and (10,5,4), 39 the thickness 1.5, 8 the layer, 62 the colour and 1001 and 1000 the
// extended data, all checked after reopening.
TEST(Solid, ADrawingSavedWithTheSolidKeptAsAPlaceholderOpensWithASolid) {
    testsupport::TempFolder folder;
    const std::string path = folder / "kept.dwg";
    Handle handle;
    {
        Database db;
        // The raw pointer passes to the database through addEntity.
        auto* kept = new PlaceholderEntity;
        KeptRecord record;
        record.className = record.dxfName = "SOLID";
        kept->keep(std::move(record));
        const ObjectId id = testsupport::addEntity(db, kept);
        // The filer reads group pairs from the string; the database is set before
        // readDxfRecordBody, and filer.message() explains a failure.
        DxfFiler filer(kSolidRecord);
        filer.setDatabase(&db);
        ObjectPtr<PlaceholderEntity> open(id, OpenMode::ForWrite);
        ASSERT_EQ(readDxfRecordBody(filer, *open), Status::Ok) << filer.message();
        // The entity is closed before the save, and its handle kept, because the id belongs to db,
        // which ends at the closing brace; the handle is looked up again in the reopened drawing.
        open.close();
        handle = id.handle();
        ASSERT_EQ(db.saveAs(path), Status::Ok);
    }
    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    ObjectPtr<Solid> solid(read.handleToId(handle), OpenMode::ForRead);
    ASSERT_TRUE(solid);
    EXPECT_EQ(cornersOf(*solid), (std::array<Point3d, 4>{{{0, 0, 2}, {10, 0, 2}, {0, 5, 4}, {10, 5, 4}}}));
    EXPECT_DOUBLE_EQ(solid->thickness(), 1.5);
    EXPECT_EQ(solid->layer(), "PADS");
    EXPECT_EQ(solid->colorIndex(), 3);
    ResBufPtr xdata(solid->xData("KQDATA"));
    // The first item of the extended data is its application group; the string "pad" comes next.
    ASSERT_TRUE(xdata && xdata->rbnext);
    EXPECT_STREQ(xdata->rbnext->resval.rstring, "pad");
}

} // namespace
