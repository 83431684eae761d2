// Another program's hatches, ellipses, splines, traces and 3-D faces, kept as placeholders, go with
// the rest under MOVE, ROTATE, SCALE and MIRROR: written out, each is what an independent reader
// (ezdxf) makes of the same entity transformed by the same matrix, in its box and its key groups;
// windows find them where they went.
#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"
#include "TransformCases.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;

// The drawing: a pattern hatch of an edge path (a line, a counter-clockwise and a clockwise arc, an
// elliptical arc, a spline) with a seed point, standing at an elevation; a solid hatch seen from
// below, a polyline path with a bulge; an elliptical arc in the plan and one in a tilted plane; a
// spline by control points and one rational, with fit points and end tangents; a thick trace seen
// from below; a 3-D face; a ring hatch of two full circles, one running each way.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
hatch = msp.add_hatch(color=1)
hatch.set_pattern_fill('ANSI33', scale=2, angle=15)
hatch.dxf.elevation = (0, 0, 3)
path = hatch.paths.add_edge_path()
path.add_line((0, 0), (40, 0))
path.add_arc((40, 10), 10, -90, 90, ccw=True)
path.add_ellipse((25, 20), (15, 0), 0.5, 0, 180, ccw=True)
path.add_arc((5, 20), 5, 180, 360, ccw=False)
path.add_spline(control_points=[(0, 20), (-10, 15), (-10, 5), (0, 0)], knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)
hatch.set_seed_points([(20, 10)])
solid = msp.add_hatch(color=2)
solid.dxf.extrusion = (0, 0, -1)
solid.dxf.elevation = (0, 0, 2)
solid.paths.add_polyline_path([(100, 0, 0), (160, 0, 0.5), (160, 40, 0), (100, 40, 0)], is_closed=True)
msp.add_ellipse((300, 100, 0), major_axis=(30, 10, 0), ratio=0.4, start_param=0.3, end_param=4.0)
tilted = msp.add_ellipse((400, 100, 5), major_axis=(0, 30, 0), ratio=0.5, start_param=1, end_param=5)
tilted.dxf.extrusion = (0.6, 0, 0.8)
msp.add_open_spline([(500, 0, 0), (530, 60, 0), (570, -20, 0), (600, 30, 0)])
rational = msp.add_rational_spline([(700, 0, 0), (730, 40, 5), (760, 0, 0), (790, 30, 0)], [1, 2, 0.5, 1])
rational.fit_points = [(700, 0, 0), (745, 20, 2), (790, 30, 0)]
rational.dxf.start_tangent = (1, 1, 0)
rational.dxf.end_tangent = (1, -1, 0)
trace = msp.add_trace([(800, 0, 1), (840, 0, 1), (800, 30, 1), (840, 30, 1)])
trace.dxf.extrusion = (0, 0, -1)
trace.dxf.thickness = 2
msp.add_3dface([(900, 0, 0), (950, 0, 10), (950, 40, 20), (900, 40, 5)])
ring = msp.add_hatch(color=3)
ring.paths.add_edge_path().add_arc((1000, 0), 20, 0, 360, ccw=True)
ring.paths.add_edge_path().add_arc((1000, 0), 10, 0, 360, ccw=False)
doc.saveas(sys.argv[1])
)";

// Compares the drawing written out (the argument) with the drawing read in transformed by ezdxf with
// the matrix `m` the script starts with. A hatch's pattern and seed points, which ezdxf leaves as
// they are, are compared with their world directions, points and lengths transformed by `m`.
constexpr const char* kCompare = R"(
from ezdxf.entities.boundary_paths import BoundaryPathType
scale = m.transform_direction(Vec3(1, 0, 0)).magnitude
def hatch_key(e, original=None):
    ocs, z = e.ocs(), Vec3(e.dxf.elevation).z
    world = lambda p: ocs.to_wcs(Vec3(p[0], p[1], z))
    key = []
    for path in e.paths:
        if path.type == BoundaryPathType.POLYLINE:
            key.append([r(world(v)) for v in path.vertices])
        else:
            key += [(edge.type.name, sorted([r(world(edge.start_point)), r(world(edge.end_point))])) for edge in path.edges]
    return key + placed_key(original or e, original is not None)
def placed_key(e, moved):
    ocs, z = e.ocs(), Vec3(e.dxf.elevation).z
    world = lambda p: ocs.to_wcs(Vec3(p[0], p[1], z))
    key = [r(m.transform(world(s)) if moved else world(s)) for s in e.seeds]
    if e.pattern:
        stretch = scale if moved else 1
        directions = [ocs.to_wcs(Vec3.from_deg_angle(e.dxf.pattern_angle))]
        for line in e.pattern.lines:
            directions.append(ocs.to_wcs(Vec3.from_deg_angle(line.angle)))
            base, offset = world(line.base_point), ocs.to_wcs(Vec3(line.offset))
            if moved:
                base, offset = m.transform(base), m.transform_direction(offset)
            key += [r(base), r(offset), [round(d * stretch, 4) for d in line.dash_length_items]]
        key += [r(m.transform_direction(d).normalize() if moved else d) for d in directions]
        key.append(round(e.dxf.pattern_scale * stretch, 6))
    return key
def key(e, original=None):
    kind = e.dxftype()
    if kind == 'HATCH':
        return hatch_key(e, original)
    if kind == '3DFACE':
        return [r(v) for v in e.wcs_vertices()]
    if kind == 'TRACE':
        return [r(v) for v in e.wcs_vertices()] + [r(Vec3(e.dxf.extrusion).normalize() * e.dxf.thickness)]
    if kind == 'ELLIPSE':
        return [r(e.dxf.center), r(e.dxf.major_axis), r(Vec3(e.dxf.extrusion).normalize()), round(e.dxf.ratio, 6),
                round(e.dxf.start_param, 6), round(e.dxf.end_param, 6)]
    return ([r(p) for p in e.control_points] + [r(p) for p in e.fit_points] + [round(w, 6) for w in e.weights] +
            [r(e.dxf.get(name, (0, 0, 0))) for name in ('start_tangent', 'end_tangent')] +
            [r(Vec3(e.dxf.extrusion).normalize())])
ours = list(doc.modelspace())
theirs = list(source.modelspace())
originals = list(ezdxf.readfile(source.filename).modelspace())
for mine, their, original in zip(ours, theirs, originals):
    their.transform(m)
    expected = key(their, original)
    a, b = bbox.extents([mine]), bbox.extents([their])
    slack = 5e-4 * b.extmin.distance(b.extmax) + 1e-6
    same_box = a.extmin.isclose(b.extmin, abs_tol=slack) and a.extmax.isclose(b.extmax, abs_tol=slack)
    print(mine.dxftype(), 'box' if same_box else f'box {a} theirs {b}', 'ok' if key(mine) == expected else f'{key(mine)} theirs {expected}')
print(len(ours), 'of', len(theirs))
# The groups of each hatch's paths, edges, pattern and seeds, as the files give them: 2-D points as x
# and y alone.
def hatch_codes(path):
    lines = open(path, encoding='utf-8').read().splitlines()
    hatches, current = [], None
    for code, value in zip(lines[0::2], lines[1::2]):
        if code.strip() == '0':
            current = [] if value.strip() == 'HATCH' else None
            if current is not None:
                hatches.append(current)
        elif current is not None:
            current.append(code.strip())
    return [codes[codes.index('91'):] for codes in hatches]
print('hatch groups', 'same' if hatch_codes(sys.argv[1]) == hatch_codes(source.filename) else
      f'{hatch_codes(sys.argv[1])} theirs {hatch_codes(source.filename)}')
)";

constexpr const char* kAllCompared =
    "HATCH box ok\nHATCH box ok\nELLIPSE box ok\nELLIPSE box ok\nSPLINE box ok\n"
    "SPLINE box ok\nTRACE box ok\n3DFACE box ok\nHATCH box ok\n9 of 9\nhatch groups same\n";

// Everything in the drawing, selected by a window.
constexpr const char* kAll = "W\n-1000,-1000\n2000,1000\n\n";

class KeptKindsTransformDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }
};

class KeptKindsTransform : public KeptKindsTransformDxfTest,
                           public ::testing::WithParamInterface<testsupport::TransformCase> {};

TEST_P(KeptKindsTransform, GoesOutAsTheIndependentReaderTransformsIt) {
    const testsupport::TransformCase& c = GetParam();
    runTransforming(c.command);
    EXPECT_EQ(writtenAndCompared(db(), c.matrix, kCompare), kAllCompared);
}

INSTANTIATE_TEST_SUITE_P(Commands, KeptKindsTransform, ::testing::ValuesIn(testsupport::kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptKindsTransformDxfTest, WindowsFindThemWhereTheyWent) {
    ASSERT_EQ(inWindow({-1000, -1000, 0}, {2000, 1000, 0}), 9);
    run(std::string("MOVE\n") + kAll + "0,0\n5000,0\n");
    EXPECT_EQ(inWindow({-1000, -1000, 0}, {2000, 1000, 0}), 0);
    EXPECT_EQ(inWindow({4000, -1000, 0}, {7000, 1000, 0}), 9);
}

} // namespace
