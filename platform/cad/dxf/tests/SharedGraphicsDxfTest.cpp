// Other programs' files may name one block of graphics from two dimensions, or an ordinary block
// that block references also use from a dimension. Read in, each such dimension draws a block of its
// own, so that moving one leaves every other's graphics where the file put them; a drawing file
// saved with such sharing gets the blocks as it opens.
#include "cad/BlockDrawnEntity.h"
#include "cad/Filer.h"
#include "cad/ObjectPtr.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace cad;

// A dimension drawing its own block; a reference of the block "MARK" (a line); a dimension whose
// group 2 names the first one's block; a dimension whose group 2 names "MARK", which it draws where
// the block's line stands; a dimension whose group 2 names "SOLO", a block (a circle) nothing else
// shows.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
def dimension(y):
    made = msp.add_linear_dim(base=(0, y + 20), p1=(0, y), p2=(30, y), dimstyle='Standard')
    made.render()
    return made.dimension
first = dimension(0)
doc.blocks.new('MARK').add_line((100, 0), (120, 10))
msp.add_blockref('MARK', (0, 100))
dimension(200).dxf.geometry = first.dxf.geometry
dimension(400).dxf.geometry = 'MARK'
doc.blocks.new('SOLO').add_circle((300, 0), 5)
dimension(600).dxf.geometry = 'SOLO'
doc.saveas(sys.argv[1])
)";

// How far the box ezdxf gives each entity written out lies from the one it gives the entity read
// in, and the blocks the dimensions name.
constexpr const char* kCompareBoxes = R"(
for mine, their in zip(doc.modelspace(), source.modelspace()):
    a, b = bbox.extents([mine]), bbox.extents([their])
    print(mine.dxftype(), r(a.extmin - b.extmin), r(a.extmax - b.extmax))
print(*[e.dxf.geometry for e in doc.modelspace().query('DIMENSION')])
)";

// What kCompareBoxes prints when the boxes of the entities, in drawing order, lie the given
// distances up from the source's, and the blocks the dimensions name.
std::string boxesMovedUp(const std::vector<int>& distances, const std::string& blocks) {
    const char* kinds[] = {"DIMENSION", "INSERT", "DIMENSION", "DIMENSION", "DIMENSION"};
    std::string lines;
    for (std::size_t i = 0; i < distances.size() && i < std::size(kinds); ++i) {
        const std::string shift = "(0.0, " + std::to_string(distances[i]) + ".0, 0.0)";
        lines += std::string(kinds[i]) + " " + shift + " " + shift + "\n";
    }
    return lines + blocks + "\n";
}

class SharedGraphicsDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }
    // The typed handle that selects the entity of model space at that place in drawing order.
    std::string handleOf(std::size_t index) { return "#" + modelSpaceEntities().at(index).handle().text(); }
};

TEST_F(SharedGraphicsDxfTest, MovingOneLeavesTheGraphicsOfEveryOtherWhereTheyWere) {
    runTransforming("MOVE\n" + handleOf(2) + "\n\n0,0\n0,500\n");
    runTransforming("MOVE\n" + handleOf(3) + "\n\n0,0\n0,-500\n");
    EXPECT_EQ(writtenAndCompared(db(), "Matrix44()", kCompareBoxes),
              boxesMovedUp({0, 0, 500, -500, 0}, "*D1 *D5 *D6 *D7"));
}

// A copy of the dimension that named an ordinary block leaves the original's graphics where they
// were (the copy, which the source lacks, names the last block).
TEST_F(SharedGraphicsDxfTest, CopyingOneLeavesTheOriginalsGraphicsWhereTheyWere) {
    runTransforming("COPY\n" + handleOf(4) + "\n\n0,0\n0,500\n\n");
    EXPECT_EQ(writtenAndCompared(db(), "Matrix44()", kCompareBoxes),
              boxesMovedUp({0, 0, 0, 0, 0}, "*D1 *D5 *D6 *D7 *D8"));
}

// A drawing file whose dimensions share a block (as one saved before they were given blocks of
// their own could): one is made to show the first one's block by filing the first one's fields
// into it.
TEST_F(SharedGraphicsDxfTest, ADrawingFileWithSharedBlocksGivesThemBlocksOfTheirOwnAsItOpens) {
    const std::vector<ObjectId> entities = modelSpaceEntities();
    {
        SlotIds ids;
        MemoryFiler out(FilerType::Copy, ids);
        ASSERT_EQ(ObjectPtr<Entity>(entities[0], OpenMode::ForRead)->dwgOutFields(out), Status::Ok);
        MemoryFiler in(FilerType::Copy, ids, out.bytes());
        ASSERT_EQ(ObjectPtr<Entity>(entities[3], OpenMode::ForWrite)->dwgInFields(in), Status::Ok);
    }
    const std::string path = folder / "shared.dwg";
    ASSERT_EQ(db().saveAs(path), Status::Ok);
    Database reopened(false);
    ASSERT_EQ(reopened.readDwgFile(path), Status::Ok);
    std::set<ObjectId> blocks;
    ObjectPtr<BlockTableRecord> space(reopened.modelSpaceId(), OpenMode::ForRead);
    for (const ObjectId id : space->entityIds())
        if (ObjectPtr<BlockDrawnEntity> dimension(id, OpenMode::ForRead); dimension)
            blocks.insert(dimension->graphicsBlock());
    EXPECT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks.count(ObjectId()), 0u);
}

} // namespace
