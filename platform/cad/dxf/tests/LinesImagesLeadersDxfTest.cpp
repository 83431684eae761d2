// Another program's construction lines, rays, images, wipeouts, multilines and multileaders, kept as
// placeholders: the bounded ones measure where an independent reader (ezdxf) draws them; MOVE, COPY,
// ROTATE, SCALE and MIRROR carry the construction lines, rays, images and wipeouts as ezdxf's own
// transform carries them, and leave the multilines and multileaders where they were, named.
#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/FiniteExtents.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace cad;
using testsupport::IsNear;

// A construction line and a ray; an image turned by 30 degrees with a polygon clipping it; a
// wipeout; a multiline of four elements whose style fills it and shows its miters, square and inner
// round caps at its start and round and inner round caps at its end; a multileader with a text.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader
doc = ezdxf.new('R2010', setup=True)
msp = doc.modelspace()
msp.add_xline((10, 50, 0), (1, 2, 0))
msp.add_ray((0, 0, 0), (3, 4, 0))
definition = doc.add_image_def('plan.png', size_in_pixel=(640, 480))
image = msp.add_image(definition, insert=(200, 0), size_in_units=(64, 48), rotation=30)
image.set_boundary_path([(0, 0), (600, 40), (320, 470), (20, 300)])
msp.add_wipeout([(400, 0), (460, 10), (450, 50), (410, 40)])
style = doc.mline_styles.new('WALL')
for offset, color in ((2, 1), (0.8, 2), (-0.8, 3), (-2, 4)):
    style.elements.append(offset, color)
style.dxf.flags = 1 | 2 | 16 | 32 | 512 | 1024
msp.add_mline([(600, 0), (660, 0), (660, 40), (700, 70)], dxfattribs={'style_name': 'WALL'})
leader = msp.add_multileader_mtext('Standard')
leader.set_content('Room 12', char_height=2.5, alignment=mleader.TextAlignment.left)
leader.add_leader_line(mleader.ConnectionSide.left, [Vec2(780, -15)])
leader.build(insert=Vec2(840, 15))
doc.saveas(sys.argv[1])
)";

class LinesImagesLeadersDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }
};

// The box of what an entity draws but its texts (ezdxf measures a text by its own font).
geom::Extents3d drawnWithoutTexts(const Entity& entity) {
    GraphicsRecorder recorder;
    recorder.setMeasuring(true);
    recorder.geometry().draw(entity);
    shared::RecordedGraphics graphics = recorder.takeGraphics();
    std::erase_if(graphics, [](const auto& p) { return p.kind == shared::PrimitiveKind::Text; });
    return graphicsExtents(graphics);
}

TEST_F(LinesImagesLeadersDxfTest, BoundedKindsMeasureWhereTheIndependentReaderDrawsThem) {
    std::ostringstream ours;
    ours.precision(12);
    for (ObjectId id : modelSpaceEntities()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        geom::Extents3d box;
        if (entity->dxfName() == "MULTILEADER")
            box = drawnWithoutTexts(*entity);
        else if (entity->getGeomExtents(box) != Status::Ok || !geom::isFinite(box))
            continue;
        ours << entity->dxfName() << " " << box.minPoint.x << " " << box.minPoint.y << " " << box.maxPoint.x
             << " " << box.maxPoint.y << "\n";
    }
    folder.write("ours.txt", ours.str());
    // Curves are measured on their own here and on Bezier pieces there: a small share apart.
    const std::string script = R"(
from ezdxf import bbox
lines = open(os.path.join(os.path.dirname(sys.argv[1]), 'ours.txt')).read().splitlines()
theirs = [e for e in doc.modelspace() if e.dxftype() not in ('XLINE', 'RAY')]
for line, e in zip(lines, theirs):
    name, *box = line.split()
    parts = [v for v in e.virtual_entities() if v.dxftype() != 'MTEXT'] if name == 'MULTILEADER' else [e]
    b = bbox.extents(parts)
    slack = 5e-4 * b.extmin.distance(b.extmax) + 1e-6
    mine = [float(c) for c in box]
    same = all(abs(a - t) <= slack for a, t in zip(mine, [b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y]))
    print(name, e.dxftype(), 'same' if same else f'ours {mine} theirs {b}')
)";
    EXPECT_EQ(writtenAndCompared(db(), "Matrix44()", script),
              "IMAGE IMAGE same\nWIPEOUT WIPEOUT same\nMLINE MLINE same\nMULTILEADER MULTILEADER same\n");
}

TEST_F(LinesImagesLeadersDxfTest, AMultileadersTextStandsAtItsTopLeftCorner) {
    for (ObjectId id : modelSpaceEntities()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (entity->dxfName() != "MULTILEADER")
            continue;
        GraphicsRecorder recorder;
        recorder.geometry().draw(*entity);
        std::vector<std::string> texts;
        for (const shared::GraphicPrimitive& primitive : recorder.graphics()) {
            if (primitive.kind != shared::PrimitiveKind::Text)
                continue;
            const geom::Point3d topLeft = textCorners(primitive.text)[3];
            EXPECT_THAT(topLeft, IsNear({840, 15, 0}));
            EXPECT_NEAR(primitive.text.up.length(), 2.5, 1e-9);
            texts.push_back(primitive.text.text);
        }
        EXPECT_EQ(texts, std::vector<std::string>{"Room 12"});
    }
}

using testsupport::FindCase;

class KindsFound : public LinesImagesLeadersDxfTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(KindsFound, WhereTheyAreDrawn) {
    EXPECT_EQ(foundKinds(GetParam().mode, GetParam().points), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Dxfin, KindsFound,
    ::testing::Values(
        FindCase{"ImagePickedOnItsClippingBoundary", "P", {{203.05, 54.82, 0}}, "IMAGE"},
        FindCase{"ImageNotPickedAtItsInsertionPoint", "P", {{200, 0, 0}}, ""},
        FindCase{"ImageInAWindowAroundItsBoundary", "W", {{175, 15, 0}, {231, 69, 0}}, "IMAGE"},
        FindCase{"WipeoutPickedOnItsEdge", "P", {{430, 5, 0}}, "WIPEOUT"},
        FindCase{"MultilinePickedInsideItsFill", "P", {{630, -2, 0}}, "MLINE"},
        FindCase{"MultilineNotPickedBesideIt", "P", {{630, 2, 0}}, ""},
        FindCase{"MultileaderPickedOnItsLeaderLine", "P", {{805, -0.625, 0}}, "MULTILEADER"},
        FindCase{"MultileaderCrossedAtItsLanding", "C", {{834, 13, 0}, {835, 14, 0}}, "MULTILEADER"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KindsTransform {
    const char* name;
    // The command, over everything the crossing meets.
    const char* command;
    // The same transform as an ezdxf matrix.
    const char* matrix;
    bool copies;
};

void PrintTo(const KindsTransform& c, std::ostream* out) {
    *out << c.name;
}

// The entities written out, kind by kind, against those read in transformed by ezdxf with `m` (a
// copy's original untransformed, the copy transformed): a construction line's and a ray's point and
// direction, an image's and a wipeout's insertion point, pixel vectors and boundary in the world; a
// multiline's and a multileader's points as they were.
constexpr const char* kCompare = R"(
def key(e):
    kind = e.dxftype()
    if kind in ('XLINE', 'RAY'):
        return [r(e.dxf.start), r(e.dxf.unit_vector)]
    if kind in ('IMAGE', 'WIPEOUT'):
        return [r(e.dxf.insert), r(e.dxf.u_pixel), r(e.dxf.v_pixel)] + [r(v) for v in e.boundary_path_wcs()]
    if kind == 'MLINE':
        return [r(v.location) for v in e.vertices]
    return [r(v) for leader in e.context.leaders for line in leader.lines for v in line.vertices]
moved = {'XLINE', 'RAY', 'IMAGE', 'WIPEOUT'}
expected = list(source.modelspace())
if copies:
    expected += [e for e in ezdxf.readfile(source.filename).modelspace() if e.dxftype() in moved]
for e in expected[len(expected) - 4 if copies else 0:]:
    if e.dxftype() in moved:
        e.transform(m)
def keys(entities):
    found = {}
    for e in entities:
        found.setdefault(e.dxftype(), []).append(key(e))
    return {kind: sorted(k) for kind, k in found.items()}
ours, theirs = keys(doc.modelspace()), keys(expected)
for kind in ('XLINE', 'RAY', 'IMAGE', 'WIPEOUT', 'MLINE', 'MULTILEADER'):
    print(kind, len(ours.get(kind, [])), 'ok' if ours.get(kind) == theirs.get(kind) else f'{ours.get(kind)} theirs {theirs.get(kind)}')
)";

class KindsTransformed : public LinesImagesLeadersDxfTest,
                         public ::testing::WithParamInterface<KindsTransform> {};

TEST_P(KindsTransformed, AsTheIndependentReaderTransformsThemOrNamed) {
    const KindsTransform& c = GetParam();
    std::vector<std::string> handles;
    for (ObjectId id : modelSpaceEntities())
        handles.push_back(id.handle().text());
    run(c.command);
    const std::string transcript = shared::CommandLine::instance().transcript();
    for (const auto& [kind, index] : {std::pair{"MLINE", 4}, std::pair{"MULTILEADER", 5}})
        EXPECT_NE(transcript.find(std::string("\n") + kind + " " + handles[index] +
                                  " could not be transformed and was left as it was."),
                  std::string::npos)
            << transcript;
    for (std::size_t index = 0; index < 4; ++index)
        EXPECT_EQ(transcript.find(" " + handles[index] + " could not be transformed"), std::string::npos)
            << transcript;
    const std::string copies = c.copies ? "2" : "1";
    EXPECT_EQ(writtenAndCompared(db(), c.matrix,
                                 std::string("copies = ") + (c.copies ? "True" : "False") + kCompare),
              "XLINE " + copies + " ok\nRAY " + copies + " ok\nIMAGE " + copies + " ok\nWIPEOUT " + copies +
                  " ok\nMLINE 1 ok\nMULTILEADER 1 ok\n");
}

// Everything, by a crossing over the whole plan.
#define KINDS_ALL "C\n-1000,-1000\n2000,1000\n\n"

INSTANTIATE_TEST_SUITE_P(
    Commands, KindsTransformed,
    ::testing::Values(
        KindsTransform{"Move", "MOVE\n" KINDS_ALL "0,0\n100,50\n", "Matrix44.translate(100, 50, 0)", false},
        KindsTransform{"Copy", "COPY\n" KINDS_ALL "0,0\n100,50\n\n", "Matrix44.translate(100, 50, 0)", true},
        KindsTransform{"Rotate", "ROTATE\n" KINDS_ALL "10,20\n30\n",
                       "Matrix44.chain(Matrix44.translate(-10, -20, 0), Matrix44.z_rotate(math.radians(30)), "
                       "Matrix44.translate(10, 20, 0))",
                       false},
        KindsTransform{"Scale", "SCALE\n" KINDS_ALL "10,20\n2\n",
                       "Matrix44.chain(Matrix44.translate(-10, -20, 0), Matrix44.scale(2), "
                       "Matrix44.translate(10, 20, 0))",
                       false},
        KindsTransform{"Mirror", "MIRROR\n" KINDS_ALL "5,0\n5,10\nY\n",
                       "Matrix44.chain(Matrix44.translate(-5, 0, 0), Matrix44.scale(-1, 1, 1), "
                       "Matrix44.translate(5, 0, 0))",
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
