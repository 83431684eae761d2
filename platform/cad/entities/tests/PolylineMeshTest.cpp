// The polyface and polygon meshes: what they draw (their visible edges), their extents, and the
// setters' rules that keep every face's vertices and every grid's vertices there.

#include "cad/entities/PolyFaceMesh.h"
#include "cad/entities/PolygonMesh.h"
#include "cad/graphics/GraphicsRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace cad;
using geom::Point3d;

// The segments an entity draws as "x,y-x,y" (z is 0 in these meshes), sorted; every primitive is a
// segment.
std::vector<std::string> drawnSegments(const Entity& entity) {
    GraphicsRecorder recorder;
    entity.worldDraw(&recorder);
    std::vector<std::string> segments;
    for (const shared::GraphicPrimitive& primitive : recorder.graphics()) {
        // A failure here is reported but does not stop the loop; every primitive is still turned
        // into text.
        EXPECT_EQ(primitive.points.size(), 2u);
        std::string text;
        for (const Point3d& point : primitive.points)
            text +=
                (text.empty() ? "" : "-") + std::to_string(int(point.x)) + "," + std::to_string(int(point.y));
        segments.push_back(text);
    }
    // Sorting makes the comparison independent of drawing order. Each expected list must therefore
    // be written in sorted string order.
    std::ranges::sort(segments);
    return segments;
}

// Face entries are 1-based indices into these vertices. A 0 ends a face early, and a negative
// entry hides the edge that starts at that vertex.
const std::vector<Point3d> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(PolyFaceMesh, DrawsEachFacesEdgesButThoseItHides) {
    struct Case {
        const char* name;
        std::vector<PolyFaceMesh::Face> faces;
        std::vector<std::string> segments;
    };
    // In {1,2,-3,4}, the edge from vertex 3 to 4, "1,1-0,1", is gone. In {1,2,3,0}, the 0 closes
    // the face from vertex 3 back to vertex 1. The two triangles each hide the diagonal, one from
    // vertex 3 and the other from vertex 1, so only the square's outline is drawn.
    const Case cases[] = {
        {"a quadrilateral", {{1, 2, 3, 4}}, {"0,0-1,0", "0,1-0,0", "1,0-1,1", "1,1-0,1"}},
        {"a quadrilateral hiding its edge from its third vertex",
         {{1, 2, -3, 4}},
         {"0,0-1,0", "0,1-0,0", "1,0-1,1"}},
        {"a triangle, back from its third vertex to its first",
         {{1, 2, 3, 0}},
         {"0,0-1,0", "1,0-1,1", "1,1-0,0"}},
        {"two triangles hiding their shared edge",
         {{1, 2, -3, 0}, {3, 4, -1, 0}},
         {"0,0-1,0", "0,1-0,0", "1,0-1,1", "1,1-0,1"}},
        {"a face hiding every edge", {{-1, -2, -3, -4}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawnSegments(PolyFaceMesh(kSquare, c.faces)), c.segments) << c.name;
}

TEST(PolygonMesh, DrawsItsRowsAndColumnsClosedWhereItIsClosed) {
    // Two rows of three vertices: 0,0 1,0 2,0 and 0,1 1,1 2,1.
    const std::vector<Point3d> grid{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    // Two edges along each of the two rows plus three column edges make seven.
    const std::vector<std::string> open{"0,0-0,1", "0,0-1,0", "0,1-1,1", "1,0-1,1",
                                        "1,0-2,0", "1,1-2,1", "2,0-2,1"};
    PolygonMesh mesh(2, 3, grid);
    EXPECT_EQ(drawnSegments(mesh), open);
    // Closed in N, each row of three goes back to its first vertex; closed in M, two rows make no
    // edge of their own.
    ASSERT_EQ(mesh.setClosedInN(true), Status::Ok);
    ASSERT_EQ(mesh.setClosedInM(true), Status::Ok);
    std::vector<std::string> closed = open;
    // The closing edges run from each row's last vertex to its first. Inserting at the end breaks
    // the sorted order, so the list is sorted again.
    closed.insert(closed.end(), {"2,0-0,0", "2,1-0,1"});
    std::ranges::sort(closed);
    EXPECT_EQ(drawnSegments(mesh), closed);
}

TEST(PolylineMesh, ExtentsAreTheBoxOfItsVertices) {
    geom::Extents3d extents;
    ASSERT_EQ(PolygonMesh(1, 2, {{1, 5, -2}, {4, 0, 7}}).getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents.minPoint, (Point3d{1, 0, -2}));
    EXPECT_EQ(extents.maxPoint, (Point3d{4, 5, 7}));
    EXPECT_EQ(PolyFaceMesh().getGeomExtents(extents), Status::NotApplicable);
    EXPECT_EQ(PolygonMesh().getGeomExtents(extents), Status::NotApplicable);
}

TEST(PolyFaceMesh, RefusesAFaceNamingAVertexItLacks) {
    PolyFaceMesh mesh(kSquare, {{1, 2, 3, 4}});
    // The entry -5 names vertex 5 (hidden), but the mesh has only four vertices.
    EXPECT_EQ(mesh.setFaces({{1, 2, -5, 0}}), Status::InvalidInput);
    EXPECT_EQ(mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), Status::InvalidInput);
    EXPECT_EQ(mesh.faces(), (std::vector<PolyFaceMesh::Face>{{1, 2, 3, 4}}));
    EXPECT_EQ(mesh.vertices(), kSquare);
    EXPECT_EQ(mesh.setFaces({{1, -4, 3, 0}}), Status::Ok);
    // A fifth vertex that no face uses is accepted.
    EXPECT_EQ(mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 2, 0}, {5, 5, 5}}), Status::Ok);
}

TEST(PolygonMesh, RefusesAGridItsVerticesDoNotFill) {
    // A grid of 2 by 2 needs exactly kSquare's four vertices.
    PolygonMesh mesh(2, 2, kSquare);
    // 2 by 3 needs six vertices, but only four are given.
    EXPECT_EQ(mesh.setGrid(2, 3, kSquare), Status::InvalidInput);
    // The product (-2) * (-2) is 4 and matches the vertex count, yet it is refused, so negative
    // counts are rejected apart from the product check.
    EXPECT_EQ(mesh.setGrid(-2, -2, kSquare), Status::InvalidInput);
    EXPECT_EQ(mesh.mCount(), 2);
    EXPECT_EQ(mesh.nCount(), 2);
    EXPECT_EQ(mesh.setGrid(1, 4, kSquare), Status::Ok);
    EXPECT_EQ(mesh.mCount(), 1);
    EXPECT_EQ(mesh.nCount(), 4);
}

} // namespace
