// Another program's polyface and polygon meshes come in through DXFIN whole: drawn by their visible
// edges alone, picked on them, measured, carried by MOVE, ROTATE, SCALE and MIRROR as the independent
// reader (ezdxf) transforms them, and written out by DXFOUT with their counts, flags and faces as
// that reader wrote them, also after a save and a reopen of the drawing file.
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "shared/CommandLine.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"
#include "FindCases.h"
#include "TransformCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <utility>

namespace {

using namespace cad;
using geom::Point3d;

// A pyramid as a polyface mesh: its base of two triangles whose shared edge (from 40,30 to the
// origin) is hidden in both, and four sides meeting at 20,10,25. A polygon mesh of 3 rows of 4
// vertices, each row the corners of a square of 10 from 100,0, 120,0 and 140,0 in turn, closed in N
// (each row joined back to its first vertex: the square's left side).
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
a, b, c, d, e = (0, 0, 0), (40, 0, 0), (40, 30, 0), (0, 30, 0), (20, 10, 25)
pyramid = msp.add_polyface(dxfattribs={'color': 1})
pyramid.append_faces([[a, b, c], [c, d, a], [a, b, e], [b, c, e], [c, d, e], [d, a, e]])
for face in list(pyramid.faces())[:2]:
    record = face[-1]
    record.dxf.vtx2 = -record.dxf.vtx2
grid = msp.add_polymesh(size=(3, 4), dxfattribs={'color': 5})
corners = [(0, 0), (10, 0), (10, 10), (0, 10)]
for m in range(3):
    for n, (x, y) in enumerate(corners):
        grid.set_mesh_vertex((m, n), (100 + 20 * m + x, y, m * n))
grid.close(False, True)
doc.saveas(sys.argv[1])
)";

// Compares the meshes written out (the argument) with those read in transformed by ezdxf with the
// matrix `m` the script starts with: their flags, counts, vertices (with each VERTEX record's flags)
// and faces, the box ezdxf measures of each, and ours (ours.txt beside the argument, a line of
// extents per mesh) against the box ezdxf measures of the mesh it transformed.
constexpr const char* kCompare = R"(
def key(e):
    vertices = [(r(v.dxf.location), v.dxf.flags) for v in e.vertices if not v.is_face_record]
    faces = [[v.dxf.get(f'vtx{i}', 0) for i in range(4)] for v in e.vertices if v.is_face_record]
    return [e.dxf.flags, e.dxf.m_count, e.dxf.n_count, vertices, faces]
def close(a, b):
    return a.extmin.isclose(b.extmin, abs_tol=1e-6) and a.extmax.isclose(b.extmax, abs_tol=1e-6)
boxes = open(os.path.join(os.path.dirname(sys.argv[1]), 'ours.txt')).read().splitlines()
ours, theirs = list(doc.modelspace()), list(source.modelspace())
for mine, their, box in zip(ours, theirs, boxes):
    their.transform(m)
    b = bbox.extents([their])
    corners = [float(c) for c in box.split()]
    measured = bbox.BoundingBox([Vec3(corners[:3]), Vec3(corners[3:])])
    print(mine.get_mode(), 'written' if close(bbox.extents([mine]), b) else f'written {bbox.extents([mine])} theirs {b}',
          'measured' if close(measured, b) else f'measured {box} theirs {b}',
          'ok' if key(mine) == key(their) else f'{key(mine)} theirs {key(their)}')
print(len(ours), 'of', len(theirs))
)";

constexpr const char* kAllCompared =
    "AcDbPolyFaceMesh written measured ok\nAcDbPolygonMesh written measured ok\n2 of 2\n";

class MeshDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }
    // Writes the extents of the model space's entities of `drawing` to ours.txt, a line each.
    void writeExtents(Database& drawing) {
        std::ostringstream lines;
        lines.precision(17);
        ObjectPtr<BlockTableRecord> space(drawing.modelSpaceId(), OpenMode::ForRead);
        for (const ObjectId id : space->entityIds()) {
            geom::Extents3d box;
            EXPECT_EQ(ObjectPtr<Entity>(id, OpenMode::ForRead)->getGeomExtents(box), Status::Ok);
            lines << box.minPoint.x << ' ' << box.minPoint.y << ' ' << box.minPoint.z << ' ' << box.maxPoint.x
                  << ' ' << box.maxPoint.y << ' ' << box.maxPoint.z << '\n';
        }
        folder.write("ours.txt", lines.str());
    }
    std::string compared(Database& drawing, const char* matrix) {
        writeExtents(drawing);
        return writtenAndCompared(drawing, matrix, kCompare);
    }
};

class MeshTransform : public MeshDxfTest, public ::testing::WithParamInterface<testsupport::TransformCase> {};

TEST_P(MeshTransform, GoesOutAsTheIndependentReaderTransformsIt) {
    const testsupport::TransformCase& c = GetParam();
    runTransforming(c.command);
    EXPECT_EQ(compared(db(), c.matrix), kAllCompared);
}

INSTANTIATE_TEST_SUITE_P(Commands, MeshTransform, ::testing::ValuesIn(testsupport::kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshDxfTest, ASaveAndAReopenKeepThem) {
    const std::string path = folder / "meshes.dwg";
    ASSERT_EQ(db().saveAs(path), Status::Ok);
    Database reopened(false);
    ASSERT_EQ(reopened.readDwgFile(path), Status::Ok);
    EXPECT_EQ(compared(reopened, "Matrix44()"), kAllCompared);
}

// A segment between two points, the lower end first, each coordinate rounded to a thousandth.
using Segment = std::pair<std::vector<long>, std::vector<long>>;

Segment segment(const Point3d& a, const Point3d& b) {
    const auto rounded = [](const Point3d& p) {
        return std::vector<long>{std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
    };
    return std::minmax(rounded(a), rounded(b));
}

// The segments an entity draws, each once; every primitive must be a segment.
std::set<Segment> drawnSegments(const Entity& entity) {
    GraphicsRecorder recorder;
    recorder.geometry().draw(entity);
    std::set<Segment> segments;
    for (const shared::GraphicPrimitive& primitive : recorder.graphics()) {
        EXPECT_EQ(primitive.kind, shared::PrimitiveKind::Polyline);
        EXPECT_EQ(primitive.points.size(), 2u);
        if (primitive.points.size() == 2)
            segments.insert(segment(primitive.points[0], primitive.points[1]));
    }
    return segments;
}

TEST_F(MeshDxfTest, DrawsTheVisibleEdgesAlone) {
    const std::vector<ObjectId> meshes = modelSpaceEntities();
    ASSERT_EQ(meshes.size(), 2u);
    // The pyramid: its base's four edges and its four ridges; the base's diagonal is hidden.
    const Point3d a{0, 0, 0}, b{40, 0, 0}, c{40, 30, 0}, d{0, 30, 0}, e{20, 10, 25};
    EXPECT_EQ(drawnSegments(*ObjectPtr<Entity>(meshes[0], OpenMode::ForRead)),
              (std::set<Segment>{segment(a, b), segment(b, c), segment(c, d), segment(d, a), segment(a, e),
                                 segment(b, e), segment(c, e), segment(d, e)}));
    // The grid: each row's three segments and the one back to its first vertex, each column's two.
    std::set<Segment> grid;
    const auto at = [](int m, int n) {
        const double corners[][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        return Point3d{100.0 + 20 * m + corners[n][0], corners[n][1], double(m * n)};
    };
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 4; ++n) {
            grid.insert(segment(at(m, n), at(m, (n + 1) % 4)));
            if (m < 2)
                grid.insert(segment(at(m, n), at(m + 1, n)));
        }
    EXPECT_EQ(drawnSegments(*ObjectPtr<Entity>(meshes[1], OpenMode::ForRead)), grid);
}

using testsupport::FindCase;

class MeshesFound : public MeshDxfTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(MeshesFound, OnTheirVisibleEdges) {
    EXPECT_EQ(foundKinds(GetParam().mode, GetParam().points), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Dxfin, MeshesFound,
    ::testing::Values(FindCase{"PolyfacePickedOnARidge", "P", {{30, 20.5, 0}}, "POLYLINE"},
                      FindCase{"PolyfaceNotPickedOnItsHiddenEdge", "P", {{10, 7.5, 0}}, ""},
                      FindCase{"PolyfaceNotCrossedOnItsHiddenEdge", "C", {{9.5, 7, 0}, {10.5, 8, 0}}, ""},
                      FindCase{"PolygonMeshPickedOnTheEdgeClosingARow", "P", {{100.3, 5, 0}}, "POLYLINE"},
                      FindCase{"PolygonMeshNotPickedInsideARow", "P", {{105, 5, 0}}, ""},
                      FindCase{"WindowAroundBoth", "W", {{-1, -1, 0}, {151, 31, 0}}, "POLYLINE POLYLINE"}),
    [](const auto& info) { return std::string(info.param.name); });

// The platform has no 3-D face kind to explode them into: EXPLODE leaves them and says so.
TEST_F(MeshDxfTest, ExplodeLeavesThemAndSaysSo) {
    run("EXPLODE\nW\n-1000,-1000\n20000,1000\n\n");
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n2 could not be exploded."),
              std::string::npos)
        << shared::CommandLine::instance().transcript();
    EXPECT_EQ(modelSpaceEntities().size(), 2u);
}

} // namespace
