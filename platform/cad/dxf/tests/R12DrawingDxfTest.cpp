// A drawing another program wrote as R12 (no subclass markers, no block records: a dimension's block
// names the arrow block defined after it) comes in through DXFIN whole, keeps through a drawing file,
// and goes out through DXFOUT in the form of the version written: the kinds the platform keeps as
// read (3-D faces, traces, shapes, dimensions, a viewport, a kind no reader knows) with the subclass
// markers that version requires, and no class record for a kind every reader has built in. The
// other program keeps every entity, with its geometry, and its audit finds nothing.
#include "TheirDrawingTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cad;

// The kind no reader knows is put in by hand: ezdxf writes only kinds it knows.
constexpr const char* kWriteScript = R"(import sys, ezdxf
doc = ezdxf.new('R12')
msp = doc.modelspace()
msp.add_3dface([(0, 0, 0), (10, 0, 0), (10, 10, 1), (0, 10, 1)])
msp.add_trace([(20, 0), (30, 0), (20, 5), (30, 5)], dxfattribs={'thickness': 2})
msp.add_solid([(40, 0), (50, 0), (40, 5), (50, 5)])
msp.add_shape('X', (60, 0), 2.0)
msp.add_polyline2d([(0, 20), (10, 20), (10, 30)])
msp.add_polyline3d([(0, 40, 0), (10, 40, 1), (10, 50, 2)])
msp.add_linear_dim(base=(0, 65), p1=(0, 60), p2=(10, 60)).render()
msp.add_radius_dim(center=(30, 60), radius=5, angle=45).render()
doc.layout('Layout1').add_viewport(center=(100, 100), size=(50, 50), view_center_point=(0, 0),
                                   view_height=20)
doc.saveas(sys.argv[1])
text = open(sys.argv[1]).read()
end = text.find('  0\nENDSEC', text.find('ENTITIES'))
text = text[:end] + '  0\nZZFANCY\n  8\n0\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n3.0\n' + text[end:]
open(sys.argv[1], 'w').write(text)
)";

// The classes our file declares, then each entity beside the one the other program wrote: its kind,
// and whether its geometry is the same.
const std::string kCompareScript = testsupport::kReadAndAudit + testsupport::kReadSource + R"(
def geometry(e):
    kind = e.dxftype()
    if kind in ('3DFACE', 'TRACE', 'SOLID'):
        thickness = e.dxf.get('thickness', 0) if e.dxf.is_supported('thickness') else 0
        return [r(e.dxf.get('vtx%d' % i)) for i in range(4)], thickness
    if kind == 'POLYLINE':
        return [r(v.dxf.location) for v in e.vertices]
    if kind == 'SHAPE':
        return r(e.dxf.insert), e.dxf.name, e.dxf.size
    if kind == 'VIEWPORT':
        return r(e.dxf.center), e.dxf.width, e.dxf.height
    if kind == 'DIMENSION':
        points = [r(e.dxf.get(name, (0, 0, 0))) for name in ('defpoint', 'defpoint2', 'defpoint3', 'defpoint4')]
        return e.dimtype, points, e.get_measurement(), len(e.get_geometry_block())
    return [(tag.code, tag.value) for subclass in e.xtags.subclasses for tag in subclass if tag.code in (10, 40)]
spaces = lambda d: list(d.modelspace()) + list(d.layout('Layout1'))
print('classes', [c.dxf.name for c in doc.classes])
print(len(spaces(doc)), len(spaces(source)))
for ours, theirs in zip(spaces(doc), spaces(source)):
    print(ours.dxftype(), ours.dxftype() == theirs.dxftype() and geometry(ours) == geometry(theirs))
)";

using R12DrawingDxf = testsupport::TheirDrawingTest;

TEST_F(R12DrawingDxf, EveryEntityComesInAndGoesOutInTheFormOfTheVersionWritten) {
    readSaveReopenWrite(kWriteScript);
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_EQ(judged(kCompareScript), "classes ['ZZFANCY']\n"
                                      "10 10\n"
                                      "3DFACE True\n"
                                      "TRACE True\n"
                                      "SOLID True\n"
                                      "SHAPE True\n"
                                      "POLYLINE True\n"
                                      "POLYLINE True\n"
                                      "DIMENSION True\n"
                                      "DIMENSION True\n"
                                      "ZZFANCY True\n"
                                      "VIEWPORT True\n");
}

} // namespace
