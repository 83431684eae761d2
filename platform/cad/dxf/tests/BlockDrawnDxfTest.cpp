// Another program's dimensions of every type and its table come in through DXFIN with the blocks
// that hold their graphics, and go with the rest under MOVE, COPY, ROTATE, SCALE and MIRROR: written
// out, each is what an independent reader (ezdxf) makes of the same entity transformed by the same
// matrix, its points, angles and normal, and the box of what its block draws; every copy has a
// block of its own; the drawing file keeps them; windows find them where they are drawn.
#include "cad/BlockDrawnEntity.h"
#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/GraphicsRecorder.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"
#include "TransformCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace {

using namespace cad;

// A dimension of every type other programs write, each rendered into its block, and a table written
// by hand as DXF gives one (ezdxf writes none): a block reference to its block "*T" of lines and
// texts, then its table items.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
standard = {'dimstyle': 'Standard'}
msp.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(30, 5), angle=15, **standard).render()
msp.add_aligned_dim(p1=(50, 0), p2=(80, 20), distance=5, **standard).render()
msp.add_angular_dim_2l(base=(130, 25), line1=((100, 0), (140, 0)), line2=((100, 0), (130, 30)), **standard).render()
msp.add_angular_dim_3p(base=(180, 25), center=(150, 0), p1=(190, 0), p2=(170, 30), **standard).render()
msp.add_radius_dim(center=(250, 0), radius=20, angle=45, **standard).render()
msp.add_diameter_dim(center=(320, 0), radius=20, angle=30, **standard).render()
msp.add_ordinate_x_dim(feature_location=(400, 10), offset=(10, 20), origin=(380, 0), **standard).render()
msp.add_ordinate_y_dim(feature_location=(430, 10), offset=(20, 10), origin=(380, 0), **standard).render()
msp.add_arc_dim_3p(base=(500, 30), center=(480, 0), p1=(510, 0), p2=(490, 25), **standard).render()
table = doc.blocks.new_anonymous_block(type_char='T')
table.add_lwpolyline([(0, 0), (40, 0), (40, -16), (0, -16)], close=True)
table.add_line((0, -8), (40, -8))
table.add_line((20, 0), (20, -16))
table.add_text('ROOM', dxfattribs={'height': 2.5}).set_placement((2, -5))
table.add_text('205', dxfattribs={'height': 2.5}).set_placement((22, -13))
doc.saveas(sys.argv[1])
record = ['0', 'ACAD_TABLE', '5', 'AAAA0', '330', msp.block_record_handle, '100', 'AcDbEntity', '8', '0',
          '100', 'AcDbBlockReference', '2', table.name, '10', '600.0', '20', '10.0', '30', '0.0',
          '100', 'AcDbTable', '280', '0', '343', table.block_record_handle, '11', '1.0', '21', '0.0', '31', '0.0',
          '90', '22', '91', '2', '92', '2', '141', '8.0', '141', '8.0', '142', '20.0', '142', '20.0']
text = open(sys.argv[1], encoding='utf-8').read()
entities = text.index('\nENTITIES\n')
end = text.index('\n  0\nENDSEC\n', entities)
text = text[:end] + '\n' + '\n'.join(record) + text[end:]
open(sys.argv[1], 'w', encoding='utf-8').write(text)
)";

// Compares the drawing written out (the argument) with the drawing read in transformed by the
// matrix `m` the script starts with: a dimension transformed by ezdxf itself (its points and
// angles compared in the world, since a mirror image may stand on either side of its plane), a
// table (which ezdxf does not transform) by its graphics transformed. Where a command kept the originals
// (COPY, MIRROR keeping them), they come first and stand where they were. Then whether every entity names a
// block of its own.
constexpr const char* kCompare = R"(
def block_name(e):
    return e._block_reference_tags().get_first_value(2) if e.dxftype() == 'ACAD_TABLE' else e.dxf.geometry
def key(e):
    if e.dxftype() == 'ACAD_TABLE':
        return []
    ocs = e.ocs()
    world = [r(e.dxf.get(n)) for n in ('defpoint', 'defpoint2', 'defpoint3', 'defpoint4', 'leader_point1',
                                       'leader_point2') if e.dxf.hasattr(n)]
    placed = [r(ocs.to_wcs(e.dxf.get(n))) for n in ('defpoint5', 'text_midpoint', 'insert') if e.dxf.hasattr(n)]
    turned = [r(ocs.to_wcs(Vec3.from_deg_angle(e.dxf.get(n)))) for n in ('angle', 'horizontal_direction',
                                                                        'text_rotation') if e.dxf.hasattr(n)]
    return [e.dxf.dimtype] + world + placed + turned
def graphics(e):
    return list(e.__virtual_entities__())
def compare(mine, their, moved):
    if moved and their.dxftype() == 'ACAD_TABLE':
        drawn = [v.transform(m) for v in graphics(their)]
    else:
        if moved:
            their.transform(m)
        drawn = graphics(their)
    a, b = bbox.extents(graphics(mine)), bbox.extents(drawn)
    slack = 5e-4 * b.extmin.distance(b.extmax) + 1e-6
    same_box = a.has_data and a.extmin.isclose(b.extmin, abs_tol=slack) and a.extmax.isclose(b.extmax, abs_tol=slack)
    print(mine.dxftype(), 'box' if same_box else f'box {a} theirs {b}',
          'ok' if key(mine) == key(their) else f'{key(mine)} theirs {key(their)}')
ours = list(doc.modelspace())
theirs = list(source.modelspace())
kept = len(ours) - len(theirs)
for mine, their in zip(ours[:kept], ezdxf.readfile(source.filename).modelspace()):
    compare(mine, their, False)
for mine, their in zip(ours[kept:], theirs):
    compare(mine, their, True)
names = [block_name(e) for e in ours]
print('blocks', 'own' if len(set(names)) == len(names) and all(n in doc.blocks for n in names) else names)
)";

constexpr const char* kEachCompared =
    "DIMENSION box ok\nDIMENSION box ok\nDIMENSION box ok\nDIMENSION box ok\n"
    "DIMENSION box ok\nDIMENSION box ok\nDIMENSION box ok\nDIMENSION box ok\n"
    "ARC_DIMENSION box ok\nACAD_TABLE box ok\n";

// What ezdxf draws of each entity of the drawing read in (the argument): the box of its graphics and
// the texts among them as they show (their "%%" codes replaced), a line per entity.
constexpr const char* kTheirGraphics = R"(import sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    drawn = list(e.__virtual_entities__())
    box = bbox.extents(drawn)
    texts = sorted(t.plain_text() for t in drawn if t.dxftype() in ('MTEXT', 'TEXT'))
    print(box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y, '|'.join(texts))
)";

// The whole drawing, by a window.
constexpr const char* kAll = "W\n-1000,-1000\n20000,1000\n\n";

// How far the box of a text may lie from the one ezdxf measures: its text model is not the
// platform's.
constexpr double kTextSlack = 1;

// The commands that keep the originals besides those that change them in place.
const testsupport::TransformCase kCopyingCases[] = {
    {"Copy", "COPY\nW\n-1000,-1000\n20000,1000\n\n0,0\n100,50\n\n", "Matrix44.translate(100, 50, 0)"},
    {"MirrorKeepingOriginals", "MIRROR\nW\n-1000,-1000\n20000,1000\n\n5,0\n5,10\nN\n",
     "Matrix44.chain(Matrix44.translate(-5, 0, 0), Matrix44.scale(-1, 1, 1), Matrix44.translate(5, 0, 0))"},
};

class BlockDrawnDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }

    // The blocks the entities of the model space draw, in order.
    std::vector<ObjectId> graphicsBlocks() {
        std::vector<ObjectId> blocks;
        ObjectPtr<BlockTableRecord> space(db().modelSpaceId(), OpenMode::ForRead);
        for (const ObjectId id : space->entityIds())
            if (ObjectPtr<BlockDrawnEntity> entity(id, OpenMode::ForRead); entity)
                blocks.push_back(entity->graphicsBlock());
        return blocks;
    }
};

class BlockDrawnTransform : public BlockDrawnDxfTest,
                            public ::testing::WithParamInterface<testsupport::TransformCase> {};

TEST_P(BlockDrawnTransform, GoesOutAsTheIndependentReaderTransformsIt) {
    const testsupport::TransformCase& c = GetParam();
    runTransforming(c.command);
    const std::string each = kEachCompared;
    const bool keepsOriginals =
        std::string(c.name) == "Copy" || std::string(c.name) == "MirrorKeepingOriginals";
    EXPECT_EQ(writtenAndCompared(db(), c.matrix, kCompare),
              (keepsOriginals ? each + each : each) + "blocks own\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, BlockDrawnTransform, ::testing::ValuesIn(testsupport::kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Copies, BlockDrawnTransform, ::testing::ValuesIn(kCopyingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each is drawn (on the screen and the plot) and measured by what its block holds: the measurement
// its block shows among its texts, and the box ezdxf gives it.
TEST_F(BlockDrawnDxfTest, DrawsAndMeasuresWhatItsBlockHolds) {
    const testsupport::ScriptRun theirs =
        testsupport::runPython(folder, kTheirGraphics, folder / "drawing.dxf");
    ASSERT_EQ(theirs.status, 0) << theirs.output;
    std::istringstream lines(theirs.output);
    ObjectPtr<BlockTableRecord> space(db().modelSpaceId(), OpenMode::ForRead);
    for (const ObjectId id : space->entityIds()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        ASSERT_TRUE(entity);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        SCOPED_TRACE(entity->dxfName() + ": " + line);
        std::istringstream items(line);
        geom::Point3d low, high;
        std::string texts;
        items >> low.x >> low.y >> high.x >> high.y;
        std::getline(items >> std::ws, texts);

        GraphicsRecorder recorder;
        entity->worldDraw(&recorder);
        std::vector<std::string> drawn;
        for (const shared::GraphicPrimitive& primitive : recorder.graphics())
            if (primitive.kind == shared::PrimitiveKind::Text)
                drawn.push_back(primitive.text.text);
        std::ranges::sort(drawn);
        std::string joined;
        for (const std::string& text : drawn)
            joined += (joined.empty() ? "" : "|") + text;
        EXPECT_EQ(joined, texts);

        geom::Extents3d box;
        ASSERT_EQ(entity->getGeomExtents(box), Status::Ok);
        EXPECT_NEAR(box.minPoint.x, low.x, kTextSlack);
        EXPECT_NEAR(box.minPoint.y, low.y, kTextSlack);
        EXPECT_NEAR(box.maxPoint.x, high.x, kTextSlack);
        EXPECT_NEAR(box.maxPoint.y, high.y, kTextSlack);
    }
}

TEST_F(BlockDrawnDxfTest, EachCopyDrawsABlockOfItsOwn) {
    run(std::string("COPY\n") + kAll + "0,0\n1000,0\n2000,0\n\n");
    const std::vector<ObjectId> blocks = graphicsBlocks();
    ASSERT_EQ(blocks.size(), 30u);
    EXPECT_EQ(std::set<ObjectId>(blocks.begin(), blocks.end()).size(), blocks.size());
    EXPECT_EQ(std::ranges::count(blocks, ObjectId()), 0);
    // Moving the first copies leaves the originals and the second copies where they were drawn.
    run("MOVE\nW\n900,-1000\n1900,1000\n\n0,0\n0,3000\n");
    EXPECT_EQ(inWindow({-1000, -1000, 0}, {900, 1000, 0}), 10);
    EXPECT_EQ(inWindow({900, 2000, 0}, {1900, 4000, 0}), 10);
    EXPECT_EQ(inWindow({1900, -1000, 0}, {2900, 1000, 0}), 10);
}

// Pasted back into their drawing, they bring copies of their blocks and draw where they are pasted.
TEST_F(BlockDrawnDxfTest, PastedOnesDrawBlocksOfTheirOwn) {
    run(std::string("COPYCLIP\n") + kAll + "PASTECLIP\n5000,0\n");
    const std::vector<ObjectId> blocks = graphicsBlocks();
    ASSERT_EQ(blocks.size(), 20u);
    EXPECT_EQ(std::set<ObjectId>(blocks.begin(), blocks.end()).size(), blocks.size());
    EXPECT_EQ(inWindow({4900, -100, 0}, {5800, 200, 0}), 10);
    EXPECT_EQ(inWindow({-1000, -1000, 0}, {900, 1000, 0}), 10);
}

// Undoing a command gives the blocks' content back with the entities.
TEST_F(BlockDrawnDxfTest, UndoingATransformGivesTheirGraphicsBack) {
    run(std::string("ROTATE\n") + kAll + "10,20\n30\n");
    run("U\n");
    EXPECT_EQ(writtenAndCompared(db(), "Matrix44()", kCompare), std::string(kEachCompared) + "blocks own\n");
}

TEST_F(BlockDrawnDxfTest, WindowsFindThemWhereTheirBlocksDraw) {
    // The table's block stands below its position: a window around its position alone misses it.
    EXPECT_EQ(inWindow({599, -7, 0}, {641, 11, 0}), 1);
    EXPECT_EQ(inWindow({599, 9, 0}, {641, 30, 0}), 0);
    run(std::string("ROTATE\n") + kAll + "0,0\n90\n");
    EXPECT_EQ(inWindow({-1000, -1000, 0}, {1000, -100, 0}), 0);
    EXPECT_EQ(inWindow({-1000, -100, 0}, {1000, 1000, 0}), 10);
}

TEST_F(BlockDrawnDxfTest, TheDrawingFileKeepsThemWithTheirBlocks) {
    run(std::string("MOVE\n") + kAll + "0,0\n100,50\n");
    const std::string path = folder / "kept.dwg";
    ASSERT_EQ(db().saveAs(path), Status::Ok);
    Database reopened(false);
    ASSERT_EQ(reopened.readDwgFile(path), Status::Ok);
    EXPECT_EQ(writtenAndCompared(reopened, "Matrix44.translate(100, 50, 0)", kCompare),
              std::string(kEachCompared) + "blocks own\n");
}

// A damaged drawing: the block of a dimension's graphics holds a copy of the dimension that shows
// the same block again.
constexpr const char* kMakeSelfShowing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
dim = doc.modelspace().add_linear_dim(base=(0, 20), p1=(0, 0), p2=(30, 0), dimstyle='Standard')
dim.render()
block = doc.blocks.get(dim.dimension.dxf.geometry)
inner = dim.dimension.copy()
block.add_entity(inner)
inner.dxf.geometry = block.name
doc.saveas(sys.argv[1])
)";

class SelfShowingBlockDxfTest : public testsupport::DxfInHostTest {};

// Drawing, measuring and moving it go through the block once.
TEST_F(SelfShowingBlockDxfTest, TheBlockIsGoneThroughOnce) {
    readInTheirs(kMakeSelfShowing);
    ASSERT_EQ(inWindow({-10, -10, 0}, {40, 30, 0}), 1);
    run("MOVE\nW\n-10,-10\n40,30\n\n0,0\n100,0\n");
    EXPECT_EQ(inWindow({-10, -10, 0}, {40, 30, 0}), 0);
    EXPECT_EQ(inWindow({90, -10, 0}, {140, 30, 0}), 1);
}

} // namespace
