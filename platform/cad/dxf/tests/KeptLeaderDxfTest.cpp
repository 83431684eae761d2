// Another program's leaders, kept as placeholders, are drawn where an independent reader (ezdxf)
// draws them: their lines or spline through their vertices, the hook line beside a text, the
// arrowhead their dimension style and its overrides give (a closed filled triangle, or a block).
// Picks and crossings find them there; MOVE, ROTATE, SCALE and MIRROR carry them as the reader's
// own transform does.
#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"
#include "FindCases.h"
#include "TransformCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace cad;
using geom::Point3d;

// The drawing: a straight leader of the standard style (closed filled arrow); a spline leader of a
// text, with its hook line turned up from the X axis; a leader whose style draws a dot block twice its size;
// a leader whose overrides set a large arrow; a leader without an arrowhead standing in a tilted plane.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010', setup=True)
doc.dimstyles.new('ARCH', dxfattribs={'dimasz': 3.5, 'dimldrblk': 'DOT', 'dimscale': 2})
msp = doc.modelspace()
msp.add_leader([(0, 0), (40, 30), (80, 30)], dimstyle='Standard')
spline = msp.add_leader([(100, 0), (120, 40), (150, 50), (180, 45)], dimstyle='EZDXF')
spline.dxf.path_type = 1
spline.dxf.annotation_type = 0
spline.dxf.has_hookline = 1
spline.dxf.hookline_direction = 0
spline.dxf.text_width = 20
spline.dxf.horizontal_direction = (0.6, 0.8, 0)
msp.add_leader([(200, 0), (240, 30)], dimstyle='ARCH')
msp.add_leader([(300, 0), (260, 40)], dimstyle='Standard', override={'dimasz': 10})
tilted = msp.add_leader([(400, 0, 5), (430, 20, 15)], dimstyle='Standard')
tilted.dxf.has_arrowhead = 0
tilted.dxf.normal_vector = (0.6, 0, 0.8)
doc.saveas(sys.argv[1])
)";

// Compares the drawing written out (the argument) with the drawing read in transformed by ezdxf with
// the matrix `m` the script starts with: each leader's vertices, normal and hook direction, and its
// box (what ezdxf's disassembly of it covers).
constexpr const char* kCompare = R"(
def key(e):
    return [r(v) for v in e.vertices] + [r(Vec3(e.dxf.normal_vector).normalize()), r(e.dxf.horizontal_direction)]
ours, theirs = list(doc.modelspace()), list(source.modelspace())
for mine, their in zip(ours, theirs):
    their.transform(m)
    a, b = bbox.extents([mine]), bbox.extents([their])
    slack = 5e-4 * b.extmin.distance(b.extmax) + 1e-6
    same_box = a.extmin.isclose(b.extmin, abs_tol=slack) and a.extmax.isclose(b.extmax, abs_tol=slack)
    print(mine.dxftype(), 'box' if same_box else f'box {a} theirs {b}', 'ok' if key(mine) == key(their) else f'{key(mine)} theirs {key(their)}')
print(len(ours), 'of', len(theirs))
)";

constexpr const char* kAllCompared =
    "LEADER box ok\nLEADER box ok\nLEADER box ok\nLEADER box ok\nLEADER box ok\n5 of 5\n";

class KeptLeaderDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }
};

TEST_F(KeptLeaderDxfTest, ExtentsAreTheBoxesOfAnIndependentReader) {
    std::ostringstream ours;
    ours.precision(4);
    ours << std::fixed;
    for (const ObjectId id : modelSpaceEntities()) {
        ObjectPtr<Entity> leader(id, OpenMode::ForRead);
        geom::Extents3d box;
        ASSERT_EQ(leader->getGeomExtents(box), Status::Ok);
        ours << box.minPoint.x << " " << box.minPoint.y << " " << box.minPoint.z << " " << box.maxPoint.x
             << " " << box.maxPoint.y << " " << box.maxPoint.z << "\n";
    }
    EXPECT_EQ(readBack(testsupport::kReadSource + R"(for e in source.modelspace():
    b = bbox.extents([e])
    print(' '.join(f'{c:.4f}' for c in (*b.extmin, *b.extmax)))
)"),
              ours.str());
}

using testsupport::FindCase;

class KeptLeaderFinding : public KeptLeaderDxfTest, public ::testing::WithParamInterface<FindCase> {};

// The leaders are named by their numbers, 1 on.
TEST_P(KeptLeaderFinding, FindsWhatIsDrawnThere) {
    const std::vector<ObjectId> all = modelSpaceEntities();
    std::string found;
    for (const ObjectId id : testsupport::entitiesFound(db(), GetParam().mode, GetParam().points))
        found += (found.empty() ? "" : " ") + std::to_string(std::ranges::find(all, id) - all.begin() + 1);
    EXPECT_EQ(found, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Dxfin, KeptLeaderFinding,
    ::testing::Values(FindCase{"PickedOnItsFirstSegment", "P", {{20, 15, 0}}, "1"},
                      FindCase{"PickedOnItsLastSegment", "P", {{70, 30, 0}}, "1"},
                      FindCase{"NotPickedInsideTheBoxOfItsSegments", "P", {{60, 5, 0}}, ""},
                      FindCase{"SplinePickedOnItsHookLine", "P", {{189, 57, 0}}, "2"},
                      FindCase{"PickedInsideItsOverriddenArrowhead", "P", {{294, 8.1, 0}}, "4"},
                      FindCase{"FoundByASmallCrossingOverASegment", "C", {{219, 14, 0}, {221, 16, 0}}, "3"},
                      FindCase{"NotFoundByACrossingBesideIt", "C", {{230, 0, 0}, {232, 2, 0}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class KeptLeaderTransform : public KeptLeaderDxfTest,
                            public ::testing::WithParamInterface<testsupport::TransformCase> {};

TEST_P(KeptLeaderTransform, GoesOutAsTheIndependentReaderTransformsIt) {
    const testsupport::TransformCase& c = GetParam();
    runTransforming(c.command);
    EXPECT_EQ(writtenAndCompared(db(), c.matrix, kCompare), kAllCompared);
}

INSTANTIATE_TEST_SUITE_P(Commands, KeptLeaderTransform, ::testing::ValuesIn(testsupport::kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
