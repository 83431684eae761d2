// Another program's array references (INSERT with column and row counts and spacings) keep every
// cell: read in, each cell is measured, picked, plotted and written out where an independent reader
// (ezdxf's multi_insert) puts it; MOVE, ROTATE, SCALE and MIRROR carry every cell where ezdxf's
// transform of that cell puts it; EXPLODE gives each cell's entities as ezdxf's explode does; the
// drawing file keeps the array.
#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "testing/PageChecks.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"
#include "FindCases.h"
#include "TransformCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace cad;

// The block SOCKET: a circle of radius 8 at its origin and a line below it. Four references:
// A at 100,100, three columns 50 apart by two rows 40 apart, with an attribute inside its first
//   cell;
// B at 600,100, turned 30 degrees and scaled 1.5 (its spacings are not), three columns 45 apart by
//   two rows 30 apart;
// C in the tilted plane of the normal 0.6,0,0.8 at 1875,100,0 in the world, turned 20 degrees, two
//   columns 40 apart by two rows -35 apart;
// D at 2300,100, three columns of spacing 0 (one column shows) by two rows 40 apart.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
socket = doc.blocks.new('SOCKET')
socket.add_circle((0, 0), 8)
socket.add_line((-10, -10), (10, -10))
msp = doc.modelspace()
a = msp.add_blockref('SOCKET', (100, 100))
a.grid(size=(2, 3), spacing=(40, 50))
a.add_attrib('N', '1', insert=(98, 99), dxfattribs={'height': 2})
b = msp.add_blockref('SOCKET', (600, 100), dxfattribs={'rotation': 30, 'xscale': 1.5, 'yscale': 1.5, 'zscale': 1.5})
b.grid(size=(2, 3), spacing=(30, 45))
c = msp.add_blockref('SOCKET', (100, -1500, 1125), dxfattribs={'rotation': 20, 'extrusion': (0.6, 0, 0.8)})
c.grid(size=(2, 2), spacing=(-35, 40))
d = msp.add_blockref('SOCKET', (2300, 100))
d.grid(size=(2, 3), spacing=(40, 0))
doc.saveas(sys.argv[1])
)";

// Compares the references written out (the argument) with those read in, each cell of which ezdxf
// transforms by the matrix `m` the script starts with: the cells one by one by their boxes, the
// reference by its block transform, and the box of all cells with the one the drawing measured
// (extents.txt beside the argument, a line per reference). Then the array markers of the file.
constexpr const char* kCompare = R"(
from ezdxf.math import BoundingBox
def cells(e):
    if e.mcount <= 1:
        return [e]
    # ezdxf's multi_insert moves an attribute's insertion point alone; an attribute placed by its
    # alignment point (a right-aligned one, as a mirror leaves it readable) is moved by that too.
    found = list(e.multi_insert())
    for cell in found:
        offset = cell.dxf.insert - e.dxf.insert
        for attrib in cell.attribs:
            if attrib.dxf.hasattr('align_point'):
                attrib.dxf.align_point = attrib.dxf.align_point + offset
    return found
def same(a, b):
    slack = 5e-4 * b.extmin.distance(b.extmax) + 1e-6
    return a.extmin.isclose(b.extmin, abs_tol=slack) and a.extmax.isclose(b.extmax, abs_tol=slack)
def placed(e):
    return [round(v, 4) + 0 for v in e.matrix44()]
measured = [[float(v) for v in line.split()] for line in open(os.path.join(os.path.dirname(sys.argv[1]), 'extents.txt'))]
ours = list(doc.modelspace().query('INSERT'))
theirs = list(source.modelspace().query('INSERT'))
for mine, their, extents in zip(ours, theirs, measured):
    expected = [cell.transform(m) for cell in cells(their)]
    written = cells(mine)
    wrong = [f'{bbox.extents([a])} theirs {bbox.extents([b])}' for a, b in zip(written, expected)
             if not same(bbox.extents([a]), bbox.extents([b]))]
    whole = bbox.extents(expected)
    print('INSERT', len(written), 'of', len(expected), 'cells', 'ok' if not wrong else wrong,
          'placed', 'ok' if placed(mine) == placed(their.copy().transform(m)) else f'{placed(mine)} theirs {placed(their.copy().transform(m))}',
          'measured', 'ok' if same(BoundingBox([extents[:3], extents[3:]]), whole) else f'{extents} theirs {whole}')
print(len(ours), 'of', len(theirs))
print('array markers', open(sys.argv[1], encoding='utf-8').read().count('\nAcDbMInsertBlock\n'))
)";

constexpr const char* kAllCompared = "INSERT 6 of 6 cells ok placed ok measured ok\n"
                                     "INSERT 6 of 6 cells ok placed ok measured ok\n"
                                     "INSERT 4 of 4 cells ok placed ok measured ok\n"
                                     "INSERT 2 of 2 cells ok placed ok measured ok\n"
                                     "4 of 4\n"
                                     "array markers 4\n";

class ArrayReferenceDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }

    // What kCompare prints of the drawing, after the drawing's extents of its references are
    // written where it reads them.
    std::string compared(Database& drawing, const std::string& matrix) {
        std::ostringstream lines;
        lines.precision(17);
        for (ObjectId id :
             ObjectPtr<BlockTableRecord>(drawing.modelSpaceId(), OpenMode::ForRead)->entityIds()) {
            geom::Extents3d extents;
            EXPECT_EQ(ObjectPtr<Entity>(id, OpenMode::ForRead)->getGeomExtents(extents), Status::Ok);
            const geom::Point3d &min = extents.minPoint, &max = extents.maxPoint;
            lines << min.x << ' ' << min.y << ' ' << min.z << ' ' << max.x << ' ' << max.y << ' ' << max.z
                  << '\n';
        }
        folder.write("extents.txt", lines.str());
        return writtenAndCompared(drawing, matrix, kCompare);
    }

    // The references found, named by their letters (A to D, in drawing order).
    std::string foundReferences(const testsupport::FindCase& c) {
        const std::vector<ObjectId> references = modelSpaceEntities();
        std::string found;
        for (ObjectId id : testsupport::entitiesFound(db(), c.mode, c.points))
            found += static_cast<char>('A' + (std::ranges::find(references, id) - references.begin()));
        return found;
    }
};

class ArrayReferenceTransform : public ArrayReferenceDxfTest,
                                public ::testing::WithParamInterface<testsupport::TransformCase> {};

TEST_P(ArrayReferenceTransform, EveryCellGoesOutWhereTheIndependentReaderPutsIt) {
    const testsupport::TransformCase& c = GetParam();
    runTransforming(c.command);
    EXPECT_EQ(compared(db(), c.matrix), kAllCompared);
}

INSTANTIATE_TEST_SUITE_P(Commands, ArrayReferenceTransform, ::testing::ValuesIn(testsupport::kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrayReferenceDxfTest, TheDrawingFileKeepsTheArrays) {
    const std::string path = folder / "sockets.dwg";
    ASSERT_EQ(db().saveAs(path), Status::Ok);
    Database reopened(false);
    ASSERT_EQ(reopened.readDwgFile(path), Status::Ok);
    EXPECT_EQ(compared(reopened, "Matrix44()"), kAllCompared);
}

// Exploded, every cell gives its circle and line, and the attribute of A a text in each of its
// cells, where ezdxf's explode of the references puts them.
TEST_F(ArrayReferenceDxfTest, ExplodeGivesTheEntitiesOfEveryCell) {
    run("EXPLODE\nW\n-1000,-1000\n20000,1000\n\n");
    EXPECT_EQ(readBack(testsupport::kReadSource + R"(
def key(e):
    box = bbox.extents([e])
    return (e.dxftype(), r(box.extmin), r(box.extmax))
for insert in source.modelspace().query('INSERT'):
    insert.explode()
ours = sorted(key(e) for e in doc.modelspace())
theirs = sorted(key(e) for e in source.modelspace())
print(len(ours), 'of', len(theirs), 'same' if ours == theirs else f'{ours} theirs {theirs}')
print(*sorted(set(kind for kind, *_ in ours)))
)"),
              "42 of 42 same\nCIRCLE LINE TEXT\n");
}

class ArrayReferenceFinding : public ArrayReferenceDxfTest,
                              public ::testing::WithParamInterface<testsupport::FindCase> {};

TEST_P(ArrayReferenceFinding, FindsTheReferenceByAnyOfItsCells) {
    EXPECT_EQ(foundReferences(GetParam()), GetParam().found);
}

using testsupport::FindCase;

INSTANTIATE_TEST_SUITE_P(
    Dxfin, ArrayReferenceFinding,
    ::testing::Values(FindCase{"PickedOnItsLastCellsCircle", "P", {{208, 140, 0}}, "A"},
                      FindCase{"NotPickedBetweenCells", "P", {{175, 140, 0}}, ""},
                      FindCase{"CrossedAtItsLastCellAlone", "C", {{205, 135, 0}, {212, 145, 0}}, "A"},
                      FindCase{"NotInAWindowAroundItsFirstCell", "W", {{88, 88, 0}, {112, 112, 0}}, ""},
                      FindCase{"InAWindowAroundAllItsCells", "W", {{88, 88, 0}, {212, 150, 0}}, "A"},
                      // B's last cell: two columns of 45 along 30 degrees and a row of 30 across, radius 12.
                      FindCase{
                          "TurnedAndScaledPickedOnItsLastCellsCircle", "P", {{673.335, 176.981, 0}}, "B"},
                      FindCase{"SecondRowOfOneColumnPicked", "P", {{2308, 140, 0}}, "D"},
                      FindCase{"NotPickedWhereAColumnOfSpacing0WouldBe", "P", {{2348, 100, 0}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The window 80,70 to 220,170 fitted on A4 landscape is 2.1 millimetres a unit from 1.5 millimetres
// in; pdftoppm reads the page back at 2 pixels a millimetre, so a point x,y lands at column
// 3 + (x - 80) 4.2 and row (170 - y) 4.2.
TEST_F(ArrayReferenceDxfTest, APlotDrawsEveryCell) {
    if (!testsupport::hasPdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    run("PLOT\nY\n\n\n\n\n\n\n\n80,70\n220,170\n\nC\nN\n\n\nY\nsockets\nN\nY\n");
    const std::optional<gfx::Image> image = testsupport::pdfPageImage(folder / "sockets.pdf", 50.8);
    ASSERT_TRUE(image);
    const auto inkNear = [&](double x, double y) {
        const int column = static_cast<int>(3 + (x - 80) * 4.2), row = static_cast<int>((170 - y) * 4.2);
        for (int v = row - 3; v <= row + 3; ++v)
            for (int u = column - 3; u <= column + 3; ++u)
                if (const gfx::Rgb& c = image->at(u, v); std::min({c.red, c.green, c.blue}) < 200)
                    return true;
        return false;
    };
    for (double y : {100, 140}) {
        for (double x : {100, 150, 200}) {
            EXPECT_TRUE(inkNear(x + 8, y)) << "circle of the cell at " << x << "," << y;
            EXPECT_TRUE(inkNear(x, y - 10)) << "line of the cell at " << x << "," << y;
        }
        for (double x : {125, 175})
            EXPECT_FALSE(inkNear(x, y)) << "between cells at " << x << "," << y;
    }
}

} // namespace
