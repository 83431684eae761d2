/*
 * Exercises the 2-D-vertex polyline. Vertices are inserted and removed by index, and every indexed
 * getter and setter refuses an index past the last vertex. A negative vertex width falls back to
 * the constant width. Vertex coordinates are mapped to world space through the elevation and
 * normal. The closed state appears as flag bit one in the entity's result-buffer list.
 */
#include "testing/Drawing.h"
#include "testing/EntityKinds.h"
#include "testing/GeomMatchers.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using namespace testsupport;

TEST(Polyline, VerticesGoWhereTheIndexSays) {
    Polyline polyline;
    ASSERT_EQ(polyline.addVertexAt(0, {0, 0}), Status::Ok);
    ASSERT_EQ(polyline.addVertexAt(1, {2, 0}), Status::Ok);
    // Inserting at index 1 puts the new vertex between the two and pushes (2,0) to index 2. An
    // index equal to the count appends.
    ASSERT_EQ(polyline.addVertexAt(1, {1, 5}, 0.5), Status::Ok);
    // With three vertices, 3 would append, but 4 is past it.
    EXPECT_EQ(polyline.addVertexAt(4, {9, 9}), Status::InvalidIndex);
    ASSERT_EQ(polyline.numVerts(), 3u);
    geom::Point2d point;
    double bulge = 0;
    ASSERT_EQ(polyline.getPoint2dAt(1, point), Status::Ok);
    EXPECT_EQ(point, (geom::Point2d{1, 5}));
    ASSERT_EQ(polyline.getBulgeAt(1, bulge), Status::Ok);
    EXPECT_EQ(bulge, 0.5);

    ASSERT_EQ(polyline.removeVertexAt(0), Status::Ok);
    ASSERT_EQ(polyline.getPoint2dAt(0, point), Status::Ok);
    EXPECT_EQ(point, (geom::Point2d{1, 5}));
    // After the removal two vertices remain, so index 2 is out of range.
    EXPECT_EQ(polyline.removeVertexAt(2), Status::InvalidIndex);
}

TEST(Polyline, IndexPastTheLastVertexIsRefusedEverywhere) {
    Polyline polyline;
    polyline.addVertexAt(0, {0, 0});
    geom::Point3d point;
    geom::Point2d point2d;
    double a = 0, b = 0;
    EXPECT_EQ(polyline.getPointAt(1, point), Status::InvalidIndex);
    EXPECT_EQ(polyline.getPoint2dAt(1, point2d), Status::InvalidIndex);
    EXPECT_EQ(polyline.getBulgeAt(1, a), Status::InvalidIndex);
    EXPECT_EQ(polyline.getWidthsAt(1, a, b), Status::InvalidIndex);
    EXPECT_EQ(polyline.setPointAt(1, {}), Status::InvalidIndex);
    EXPECT_EQ(polyline.setBulgeAt(1, 1), Status::InvalidIndex);
    EXPECT_EQ(polyline.setWidthsAt(1, 1, 1), Status::InvalidIndex);
}

TEST(Polyline, NegativeWidthsTakeTheConstantWidthAndAreRefusedWhenSet) {
    Polyline polyline;
    ASSERT_EQ(polyline.setConstantWidth(0.5), Status::Ok);
    polyline.addVertexAt(0, {0, 0});
    // Here the bulge is 0, the start width 0.1 and the end width -1.
    polyline.addVertexAt(1, {1, 0}, 0, 0.1, -1);
    double start = 0, end = 0;
    polyline.getWidthsAt(0, start, end);
    // Vertex 0 was added without widths and reads the constant 0.5 at both ends.
    EXPECT_EQ(start, 0.5);
    EXPECT_EQ(end, 0.5);
    polyline.getWidthsAt(1, start, end);
    EXPECT_EQ(start, 0.1);
    EXPECT_EQ(end, 0.5);
    EXPECT_EQ(polyline.setWidthsAt(1, -1, 0), Status::InvalidInput);
    EXPECT_EQ(polyline.setConstantWidth(-1), Status::InvalidInput);
    // The new constant width replaces even vertex 1's own start width of 0.1.
    ASSERT_EQ(polyline.setConstantWidth(2), Status::Ok);
    polyline.getWidthsAt(1, start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
}

// Vertices are plane coordinates at the elevation; a plane seen from below has its X axis flipped
// by the arbitrary-axis rule.
TEST(Polyline, PointAtIsInWorldCoordinates) {
    Polyline polyline;
    polyline.addVertexAt(0, {1, 2});
    polyline.setElevation(3);
    geom::Point3d point;
    ASSERT_EQ(polyline.getPointAt(0, point), Status::Ok);
    EXPECT_EQ(point, (geom::Point3d{1, 2, 3}));
    ASSERT_EQ(polyline.setNormal({0, 0, -2}), Status::Ok);
    ASSERT_EQ(polyline.getPointAt(0, point), Status::Ok);
    // For a -Z normal, the arbitrary-axis plane has X = (-1,0,0) and Y = (0,1,0), and the
    // elevation of 3 lies along the normal. So (1,2) maps to (-1,2,-3). The normal of length 2 is
    // accepted.
    EXPECT_THAT(point, IsNear({-1, 2, -3}));
}

TEST(Polyline, ClosedFlagIsBitOneOfTheListedFlags) {
    Database db;
    auto* polyline = new Polyline;
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {4, 0});
    ASSERT_EQ(polyline->setClosed(true), Status::Ok);
    EXPECT_TRUE(polyline->isClosed());
    const ObjectId id = addEntity(db, polyline);
    ObjectPtr<Polyline> opened(id, OpenMode::ForRead);
    ResBufPtr list(opened->entityList());
    std::vector<int> counts, flags;
    std::vector<double> xs;
    // The list is a singly linked chain of result buffers, ending at a null rbnext.
    for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext) {
        if (rb->restype == dxf::kInt32)
            counts.push_back(rb->resval.rlong);
        if (rb->restype == dxf::kInt16)
            flags.push_back(rb->resval.rint);
        if (rb->restype == 10)
            xs.push_back(rb->resval.rpoint[0]);
    }
    // Exactly one 32-bit value, the vertex count of 2, and one 16-bit flags value, 1 for closed.
    // The two group-10 points carry the vertex x values.
    EXPECT_EQ(counts, std::vector<int>{2});
    EXPECT_EQ(flags, std::vector<int>{1});
    EXPECT_EQ(xs, (std::vector<double>{0, 4}));
}

} // namespace
