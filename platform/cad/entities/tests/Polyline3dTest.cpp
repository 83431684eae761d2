// The 3-D polyline: vertices anywhere in space, each keeping its z through drawing, extents, grips,
// transforms, explosion and the curve queries.

#include "cad/entities/Polyline3d.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/Angles.h"
#include "shared/CommandLine.h"
#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::IsNear;

// Used by expectPoints and the point-at-distance check. The quarter-turn transform leaves rounding
// error on the order of 1e-16 where a coordinate should be exactly 0, so exact equality would fail
// there.
constexpr geom::Tolerance kClose{1e-9, 1e-9};

// Up from the origin, across, then up again: 5 + 12 long when open.
Polyline3d stair(bool closed = false) {
    // Worked lengths: origin to (3,4,0) is 5 and (3,4,0) to (3,4,12) is 12, so open it is 17.
    // Closed, it adds (3,4,12) back to the origin, the square root of 9 + 16 + 144, which is 13,
    // so 30 in all.
    return Polyline3d({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}, closed);
}

// The ASSERT on the sizes returns before the loop can index past the shorter list. The streamed
// index names the point that failed.
void expectPoints(const std::vector<Point3d>& actual, const std::vector<Point3d>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_THAT(actual[i], IsNear(expected[i], kClose)) << i;
}

TEST(Polyline3d, DrawsOnePolylineThroughItsVerticesBackToTheFirstWhenClosed) {
    // When closed, the drawing is still a single polyline primitive, with the first vertex
    // repeated at the end rather than a separate closing segment.
    for (const bool closed : {false, true}) {
        GraphicsRecorder recorder;
        stair(closed).worldDraw(&recorder);
        ASSERT_EQ(recorder.graphics().size(), 1u);
        EXPECT_EQ(recorder.graphics()[0].kind, shared::PrimitiveKind::Polyline);
        std::vector<Point3d> expected = stair().vertices();
        if (closed)
            expected.push_back(expected.front());
        expectPoints(recorder.graphics()[0].points, expected);
    }
}

TEST(Polyline3d, ExtentsAreTheBoxOfItsVertices) {
    geom::Extents3d extents;
    // The box is taken coordinate by coordinate: x from 1 to 4, y from 0 to 5, z from -2 to 7.
    // Neither corner is one of the vertices.
    ASSERT_EQ(Polyline3d({{1, 5, -2}, {4, 0, 7}}).getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents.minPoint, (Point3d{1, 0, -2}));
    EXPECT_EQ(extents.maxPoint, (Point3d{4, 5, 7}));
    // A polyline with no vertices has no box. The extents are not read after the NotApplicable
    // result.
    EXPECT_EQ(Polyline3d().getGeomExtents(extents), Status::NotApplicable);
}

TEST(Polyline3d, GripsAreItsVerticesAndMoveThemInSpace) {
    Polyline3d polyline = stair();
    std::vector<Point3d> grips;
    ASSERT_EQ(polyline.getGripPoints(grips), Status::Ok);
    expectPoints(grips, stair().vertices());

    // A grip listed twice moves once.
    ASSERT_EQ(polyline.moveGripPointsAt({1, 1}, {1, 1, 1}), Status::Ok);
    expectPoints(polyline.vertices(), {{0, 0, 0}, {4, 5, 1}, {3, 4, 12}});
    EXPECT_EQ(polyline.moveGripPointsAt({0, 3}, {1, 1, 1}), Status::InvalidIndex);
    expectPoints(polyline.vertices(), {{0, 0, 0}, {4, 5, 1}, {3, 4, 12}});
}

TEST(Polyline3d, TransformMovesEveryVertexInSpace) {
    Polyline3d polyline = stair();
    // A quarter turn about the X axis takes y to z.
    ASSERT_EQ(polyline.transformBy(
                  geom::Matrix3d::rotation(geom::kPi / 2, geom::Vector3d::kXAxis, Point3d::kOrigin)),
              Status::Ok);
    // A positive quarter turn about X maps (x,y,z) to (x,-z,y). So (3,4,0) becomes (3,0,4) and
    // (3,4,12) becomes (3,-12,4).
    expectPoints(polyline.vertices(), {{0, 0, 0}, {3, 0, 4}, {3, -12, 4}});
}

TEST(Polyline3d, ExplodesIntoALinePerSegmentWithItsProperties) {
    // The repeated (3,4,0) makes a segment of zero length. Closed, the four vertices give four
    // segments, but only three lines are expected.
    Polyline3d polyline({{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {3, 4, 12}}, true);
    polyline.setColorIndex(3);
    std::vector<Entity*> pieces;
    ASSERT_EQ(polyline.explode(pieces), Status::Ok);
    // Explode returns raw pointers. Owning them here frees them even when an ASSERT below returns
    // early.
    std::vector<std::unique_ptr<Entity>> owned(pieces.begin(), pieces.end());
    // The segment of no length gives no line.
    const std::vector<std::pair<Point3d, Point3d>> expected = {
        {{0, 0, 0}, {3, 4, 0}}, {{3, 4, 0}, {3, 4, 12}}, {{3, 4, 12}, {0, 0, 0}}};
    ASSERT_EQ(owned.size(), expected.size());
    for (std::size_t i = 0; i < owned.size(); ++i) {
        // rxCast yields null for anything that is not a Line, and the ASSERT stops before that
        // null is dereferenced.
        const auto* line = rxCast<Line>(owned[i].get());
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->startPoint(), expected[i].first) << i;
        EXPECT_EQ(line->endPoint(), expected[i].second) << i;
        EXPECT_EQ(line->colorIndex(), 3) << i;
    }
}

TEST(Polyline3d, CurveQueriesMeasureAlongItsSegmentsInSpace) {
    const Polyline3d open = stair();
    double length = 0;
    ASSERT_EQ(open.getLength(length), Status::Ok);
    EXPECT_DOUBLE_EQ(length, 17);
    Point3d start, end, at;
    ASSERT_EQ(open.getStartPoint(start), Status::Ok);
    ASSERT_EQ(open.getEndPoint(end), Status::Ok);
    EXPECT_EQ(start, (Point3d{0, 0, 0}));
    EXPECT_EQ(end, (Point3d{3, 4, 12}));
    // The first segment uses 5 of the 10, so the point lies 5 up the vertical segment from
    // (3,4,0).
    ASSERT_EQ(open.getPointAtDist(10, at), Status::Ok);
    EXPECT_THAT(at, IsNear({3, 4, 5}, kClose));
    double area = 0;
    EXPECT_EQ(open.getArea(area), Status::NotApplicable);

    const Polyline3d closed = stair(true);
    ASSERT_EQ(closed.getLength(length), Status::Ok);
    EXPECT_DOUBLE_EQ(length, 30);
    // A right triangle with legs 5 and 12, standing upright.
    ASSERT_EQ(closed.getArea(area), Status::Ok);
    // The triangle stands upright, so its projection onto the XY plane has no area. The 30 is half
    // of 5 times 12, measured in the triangle's own plane.
    EXPECT_NEAR(area, 30, 1e-9);
}

TEST(Polyline3d, ListNamesItsKind) {
    Database db;
    // The polyline goes into a database so it can be opened through ObjectPtr, which is what list
    // is called on.
    const ObjectId id = testsupport::addEntity(db, new Polyline3d(stair().vertices()));
    // The command line is a single shared instance. Clearing it makes the search below see only
    // this list output.
    shared::CommandLine::instance().clear();
    ObjectPtr<Polyline3d>(id, OpenMode::ForRead)->list();
    EXPECT_NE(shared::CommandLine::instance().transcript().find("POLYLINE  Layer: \"0\""), std::string::npos)
        << shared::CommandLine::instance().transcript();
}

} // namespace
