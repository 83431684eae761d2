// What the swap of each line family writes, through the family's own record: the mark and its items,
// the reference's place, layer and look, the anonymous block's pieces and their layers; and what the
// restore builds again from the reference.

#include "SwappedLines.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "toolkit/CXData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using testsupport::SwappedLineClass;

// Fixture over a drawing with every swapped line class registered; each helper holds its object
// open only within its own scope, so the next helper or the swap can open the same object again.
class SwappedLineTraitsTest : public testsupport::SwappedLinesDrawing {
protected:
    // The class's sample in model space on "CONN", colour 3, linetype "DASHED" at scale 2, with
    // foreign extended data; the current layer stays "0".
    cad::ObjectId addSample(const SwappedLineClass& lineClass) {
        // The inner block closes the write-opened entity before its extended data is set and
        // before the swap opens it.
        const cad::ObjectId id = add(lineClass.sample());
        {
            ObjectPtr<cad::Entity> entity(id, OpenMode::ForWrite);
            entity->setLayer(layer);
            entity->setColorIndex(3);
            entity->setLinetype(dashed);
            entity->setLinetypeScale(2);
        }
        // Data of another application, checked later to be kept on both the reference and the
        // rebuilt entity, beside the family's own mark.
        EXPECT_EQ(CXData::SetXData(id, "APPX", "foreign"), cad::Status::Ok);
        return id;
    }
    // Items come through the class's own reader, so an entity of the wrong class gives one text
    // naming its class instead of a save list.
    static cad::StringArray itemsOf(const SwappedLineClass& lineClass, cad::ObjectId id) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
        return lineClass.items(*entity);
    }
    // "DXFNAME layer colour linetype scale".
    static std::string look(cad::ObjectId id) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
        // The scale is printed with two decimals, so 2 shows as "2.00" and the default 1 as
        // "1.00".
        return entity->isA()->dxfName() + " " + entity->layer() + " " + std::to_string(entity->colorIndex()) +
               " " + entity->linetype() + " " + os::formatFixed(entity->linetypeScale(), 2);
    }
    // "at (x,y) origin (x,y) anonymous", then the block's pieces as "DXFNAME layer xCOUNT".
    static std::vector<std::string> shape(cad::ObjectId reference) {
        ObjectPtr<cad::BlockReference> ref(reference, OpenMode::ForRead);
        ObjectPtr<cad::BlockTableRecord> block(ref->blockTableRecord(), OpenMode::ForRead);
        // The position and the block origin share one line; in every row they are equal, e.g. the
        // leader's (5.00,5.00), so the block's pieces sit at their drawing coordinates.
        std::vector<std::string> out{"at " + pt(ref->position()) + " origin " + pt(block->origin()) +
                                     (block->isAnonymous() ? " anonymous" : "")};
        // An ordered map counts pieces by type and layer, so the list is sorted and does not
        // depend on the block's entity order: five polylines on CONN give "LWPOLYLINE CONN x5".
        std::map<std::string, int> pieces;
        for (cad::ObjectId piece : block->entityIds()) {
            ObjectPtr<cad::Entity> entity(piece, OpenMode::ForRead);
            ++pieces[entity->isA()->dxfName() + " " + entity->layer()];
        }
        for (const auto& [piece, count] : pieces)
            out.push_back(piece + " x" + std::to_string(count));
        return out;
    }
    static bool erased(cad::ObjectId id) {
        // An object that fails to open counts as not erased.
        ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead, true);
        return object && object->isErased();
    }

    // These are the layer and linetype that addSample puts on every sample.
    cad::ObjectId layer = testsupport::addLayer(db, {"CONN"});
    cad::ObjectId dashed = testsupport::addLinetype(db, "DASHED", {5, -2});
};

TEST_F(SwappedLineTraitsTest, EachFamilySwapsForItsMarkedReferenceAndComesBack) {
    struct Row {
        const char* dxfName;
        const char* mark;
        std::string referenceLook;
        std::vector<std::string> shape;
        std::string rebuiltLook;
    };
    // Rows pair with lineClasses() by index; the dxfName check in the loop stops at a reordering.
    // Only the leader keeps its sample's look: its sample (3, DASHED, 2) gives "3 DASHED 2.00"
    // both on the reference and after the rebuild, while the tray's reference gets colour 0 and
    // its rebuild 256 ByLayer 1.00.
    const Row rows[] = {
        {"FCQJLINE",
         "KQQJCOPY",
         "INSERT CONN 0 ByLayer 1.00",
         {"at (0.00,0.00) origin (0.00,0.00) anonymous", "LWPOLYLINE CONN x5"},
         "FCQJLINE CONN 256 ByLayer 1.00"},
        {"FCPASLINE",
         "KQPASCOPY",
         "INSERT CONN 256 ByLayer 1.00",
         {"at (0.00,0.00) origin (0.00,0.00) anonymous", "LWPOLYLINE CONN x8", "TEXT CONN x6"},
         "FCPASLINE CONN 256 ByLayer 1.00"},
        {"FNCLEADER",
         "KQLEADCOPY",
         "INSERT CONN 3 DASHED 2.00",
         {"at (5.00,5.00) origin (5.00,5.00) anonymous", "LWPOLYLINE CONN x2", "TEXT CONN x2"},
         "FNCLEADER CONN 3 DASHED 2.00"},
        // The connection line's items carry its colour.
        {"KQGPLINE",
         "KQGLINECOPY",
         "INSERT CONN 256 ByLayer 1.00",
         {"at (10.00,10.00) origin (10.00,10.00) anonymous", "ARC CONN x1", "LWPOLYLINE CONN x3"},
         "KQGPLINE CONN 3 ByLayer 1.00"},
    };
    // The swap must leave this layer current even though the reference is placed on "CONN".
    const cad::ObjectId currentLayer = db.clayer();
    const std::vector<SwappedLineClass> lineClasses = this->lineClasses();
    ASSERT_EQ(lineClasses.size(), std::size(rows));
    for (std::size_t i = 0; i < lineClasses.size(); ++i) {
        const SwappedLineClass& lineClass = lineClasses[i];
        const Row& row = rows[i];
        SCOPED_TRACE(lineClass.name);
        ASSERT_EQ(std::string(lineClass.family->dxfName), row.dxfName);
        EXPECT_EQ(std::string(lineClass.family->swap.mark), row.mark);

        const cad::ObjectId id = addSample(lineClass);
        // Items are read before the swap, which erases the sample.
        const cad::StringArray items = itemsOf(lineClass, id);
        const cad::ObjectId reference = lineClass.family->swap.swapOut(id);
        ASSERT_FALSE(reference.isNull());
        EXPECT_TRUE(erased(id));
        EXPECT_EQ(db.clayer(), currentLayer);
        EXPECT_EQ(look(reference), row.referenceLook);
        EXPECT_EQ(shape(reference), row.shape);
        cad::StringArray mark;
        // GetXData gives 1 when the mark is present, and the mark's strings must equal the
        // sample's save items one for one.
        EXPECT_EQ(CXData::GetXData(reference, row.mark, mark), 1);
        EXPECT_EQ(mark, items);
        EXPECT_EQ(CXData::GetXData(reference, "APPX"), "foreign");
        // Kept before the restore, which erases the reference; the block is then checked as erased
        // too.
        const cad::ObjectId block =
            ObjectPtr<cad::BlockReference>(reference, OpenMode::ForRead)->blockTableRecord();

        // The rebuild works from the reference alone: its mark's items and its look.
        const cad::ObjectId back = lineClass.family->swap.restore(reference);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(look(back), row.rebuiltLook);
        EXPECT_EQ(itemsOf(lineClass, back), items);
        EXPECT_EQ(CXData::GetXData(back, "APPX"), "foreign");
        // The mark does not carry over to the rebuilt entity, while the foreign data does.
        EXPECT_EQ(CXData::IsXData(back, row.mark), 0);
        EXPECT_TRUE(erased(reference));
        EXPECT_TRUE(erased(block));
    }
}

} // namespace
