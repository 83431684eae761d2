// Inserting a block of a drawing file by dragging it into place: the reference and its attributes
// land at the picked point, a cancelled drag leaves nothing behind, and a missing block is reported
// without a drag.

#include "BlockDrawing.h"
#include "testing/Input.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"
#include "toolkit/CKQBlk.h"

namespace {

using namespace cad;
using geom::Point3d;

class InsertBlockRefTest : public testsupport::BlockDrawing {
protected:
    void SetUp() override {
        BlockDrawing::SetUp();
        testsupport::clearInput();
        Database side;
        addBlock(side, "EQUIP", {new Circle({0, 0, 0}, 1), attDef("NO", "1", {0, -2, 0})});
        path = save(side, "equipment.dwg");
    }
    void TearDown() override { testsupport::clearInput(); }

    ObjectIdArray modelSpace() const {
        ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
        return space->entityIds();
    }

    std::string path;
};

TEST_F(InsertBlockRefTest, TheReferenceIsDraggedToThePickedPoint) {
    testsupport::feed("~3,3\n5,6\n");
    const ObjectId reference = CKQBlk::InsertBlockRef(path, "EQUIP", 0, 2, 0, 0);
    ASSERT_FALSE(reference.isNull());
    EXPECT_EQ(modelSpace(), ObjectIdArray{reference});
    ObjectPtr<BlockReference> opened(reference, OpenMode::ForRead);
    EXPECT_EQ(opened->position(), (Point3d{5, 6, 0}));
    EXPECT_TRUE(opened->visible());
    ASSERT_EQ(opened->attributeIds().size(), 1u);
    ObjectPtr<AttributeReference> attribute(opened->attributeIds().front(), OpenMode::ForRead);
    // The definition's (0, -2) scaled by 2 and moved with the reference.
    EXPECT_EQ(attribute->position(), (Point3d{5, 2, 0}));
    EXPECT_EQ(attribute->textString(), "1");
    EXPECT_TRUE(attribute->visible());
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\n请选择插入点:");
}

TEST_F(InsertBlockRefTest, ACancelledDragLeavesNoReference) {
    testsupport::feed("~3,3\n*cancel*\n");
    EXPECT_TRUE(CKQBlk::InsertBlockRef(path, "EQUIP", 0, 1, 0, 0).isNull());
    EXPECT_TRUE(modelSpace().empty());
    // The definition came in with the reference and stays.
    ObjectId record;
    EXPECT_TRUE(CKQBlk::GetRecid("EQUIP", record));
}

TEST_F(InsertBlockRefTest, AMissingBlockIsReportedWithoutADrag) {
    testsupport::feed("5,6\n");
    EXPECT_TRUE(CKQBlk::InsertBlockRef(path, "NOSUCH", 0, 1, 0, 0).isNull());
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "没有找到对应的图块/n");
    EXPECT_EQ(shared::InputQueue::instance().peek()->text, "5,6");
    EXPECT_TRUE(modelSpace().empty());
}

} // namespace
