// A block reference and the attributes it owns.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"

#include "cad/BlockTable.h"
#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/EntityListAccess.h"
#include "cad/entities/Line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using namespace cad;
using namespace testsupport;

// Each test starts with block TAGGED holding one line, and a reference to it at (100,50) in model
// space that owns the attributes NUMBER and then NAME, whose ids are kept in first and second.
class ReferenceWithAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        block = addBlock(db, "TAGGED", {new Line({0, 0, 0}, {10, 0, 0})});
        auto* reference = new BlockReference({100, 50, 0}, block);
        ObjectPtr<BlockTableRecord> modelSpace(db.modelSpaceId(), OpenMode::ForWrite);
        // The reference goes into model space before any attribute is appended, because
        // appendAttribute refuses a reference that is not in the drawing. The pointer stays open
        // for write for the appends that follow.
        ASSERT_EQ(modelSpace->appendEntity(reference, referenceId), Status::Ok);
        // Each pair carries a tag and the address of the fixture member that receives that
        // attribute's id.
        for (auto [tag, id] : {std::pair{"NUMBER", &first}, std::pair{"NAME", &second}}) {
            auto* attribute = new AttributeReference({101, 51, 0}, "value", tag);
            ASSERT_EQ(reference->appendAttribute(attribute, *id), Status::Ok);
            // An appended attribute is left open for write, so it has to be closed here.
            EXPECT_TRUE(attribute->isWriteEnabled());
            attribute->close();
        }
        // The reference was never wrapped in an ObjectPtr, so it is closed by hand.
        reference->close();
    }

    std::vector<ObjectId> attributeIds() {
        // This uses the same third argument as eraseReference, which opens the reference again
        // after it has been erased.
        ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForRead, true);
        return reference->attributeIds();
    }

    // Passing true erases the reference; passing false unerases it.
    Status eraseReference(bool erasing) {
        ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForWrite, true);
        return reference->erase(erasing);
    }

    Database db;
    ObjectId block, referenceId, first, second;
};

TEST_F(ReferenceWithAttributes, AttributesAreOwnedByTheReferenceInOrder) {
    EXPECT_EQ(attributeIds(), (std::vector<ObjectId>{first, second}));
    ObjectPtr<AttributeReference> attribute(second, OpenMode::ForRead);
    EXPECT_EQ(attribute->ownerId(), referenceId);
    EXPECT_EQ(attribute->tag(), "NAME");
    // The attribute is on layer "0" although no layer was set.
    EXPECT_EQ(attribute->layer(), "0");
}

TEST_F(ReferenceWithAttributes, ErasingTheReferenceErasesItsAttributesAndUnerasingBringsThemBack) {
    ASSERT_EQ(eraseReference(true), Status::Ok);
    // Erasing the reference also erases both attributes, and unerasing restores both.
    EXPECT_TRUE(first.isErased());
    EXPECT_TRUE(second.isErased());
    ASSERT_EQ(eraseReference(false), Status::Ok);
    EXPECT_FALSE(first.isErased());
    EXPECT_FALSE(second.isErased());
}

TEST_F(ReferenceWithAttributes, AnErasedAttributeIsLeftOut) {
    {
        ObjectPtr<AttributeReference> attribute(first, OpenMode::ForWrite);
        ASSERT_EQ(attribute->erase(), Status::Ok);
    }
    // attributeIds leaves out the erased attribute and keeps the order of the rest.
    EXPECT_EQ(attributeIds(), std::vector<ObjectId>{second});
}

TEST_F(ReferenceWithAttributes, AttributeOpenElsewhereStopsTheErase) {
    ObjectPtr<AttributeReference> attribute(second, OpenMode::ForWrite);
    // With an attribute open for write, the erase fails and nothing is erased: not the reference,
    // and not the other attribute.
    EXPECT_NE(eraseReference(true), Status::Ok);
    EXPECT_FALSE(referenceId.isErased());
    EXPECT_FALSE(first.isErased());
}

TEST_F(ReferenceWithAttributes, ListSaysAttributesFollow) {
    ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForRead);
    ResBufPtr list(reference->entityList());
    const ResBuf* marker = list.get();
    // The search walks to the reference's own subclass marker. The checks below expect 66 with
    // value 1, then the block name "TAGGED".
    while (marker && !(marker->restype == dxf::kSubclass &&
                       std::string(marker->resval.rstring) == "AcDbBlockReference"))
        marker = marker->rbnext;
    // The two items after the marker must exist before they are read.
    ASSERT_TRUE(marker && marker->rbnext && marker->rbnext->rbnext);
    EXPECT_EQ(marker->rbnext->restype, 66);
    EXPECT_EQ(marker->rbnext->resval.rint, 1);
    EXPECT_EQ(marker->rbnext->rbnext->restype, dxf::kBlockName);
    EXPECT_STREQ(marker->rbnext->rbnext->resval.rstring, "TAGGED");
}

struct ArrayListCase {
    const char* name;
    // Items a list gives the plain reference.
    std::initializer_list<RbItem> items;
    ReferenceArray array;
    // The reference's list afterwards, from its subclass marker to its normal, codes alone.
    std::vector<std::string> listed;
};

// A plain reference lists no array; a list makes one, whose groups come after the rotation, and
// takes it away again (a count of 0, as other writers give plain references, is one).
TEST_F(ReferenceWithAttributes, ListsItsArrayOnlyWhenItHasOne) {
    const ArrayListCase cases[] = {
        {"Plain", {}, {}, {"AcDbBlockReference", "66", "2", "10", "41", "42", "43", "50", "210"}},
        {"Array",
         {{70, short(3)}, {44, 10.0}},
         {3, 1, 10, 0},
         {"AcDbMInsertBlock", "66", "2", "10", "41", "42", "43", "50", "70", "71", "44", "45", "210"}},
        {"CountsOf0",
         {{70, short(0)}, {71, short(0)}, {44, 0.0}, {45, 0.0}},
         {},
         {"AcDbBlockReference", "66", "2", "10", "41", "42", "43", "50", "210"}},
    };
    for (const ArrayListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list names the reference by its entity name, and the case's items follow.
        ResBufPtr list(buildRbChain({{dxf::kEntityName, referenceId}}));
        list->rbnext = buildRbChain(c.items);
        ASSERT_EQ(modifyFromEntityList(list.get()), Status::Ok);
        ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForRead);
        EXPECT_EQ(reference->array(), c.array);
        ResBufPtr listed(reference->entityList());
        std::vector<std::string> codes;
        // Subclass markers other than AcDbEntity are recorded by name. Every group after the first
        // such marker is recorded by its code. An array turns the marker into AcDbMInsertBlock and
        // adds 70, 71, 44 and 45 after 50.
        for (const ResBuf* rb = listed.get(); rb; rb = rb->rbnext) {
            if (rb->restype == dxf::kSubclass && std::string(rb->resval.rstring) != "AcDbEntity")
                codes.emplace_back(rb->resval.rstring);
            else if (!codes.empty())
                codes.push_back(std::to_string(rb->restype));
        }
        EXPECT_EQ(codes, c.listed);
    }
    // Counts of more cells than an array holds, from a list or a setter, are refused, the
    // reference left as it was; as many as it holds are taken.
    ResBufPtr past(buildRbChain({{dxf::kEntityName, referenceId}, {70, short(1000)}, {71, short(101)}}));
    EXPECT_EQ(modifyFromEntityList(past.get()), Status::InvalidInput);
    ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForWrite);
    EXPECT_EQ(reference->array(), ReferenceArray{});
    // Each of these is refused by the setter, and the array stays empty. They are a zero count
    // with 2 rows (though a list's counts of 0 give a plain reference), 101000 cells, and 32767 by
    // 32767.
    for (const ReferenceArray& refused : {ReferenceArray{0, 2, 10, 10}, ReferenceArray{1000, 101, 10, 10},
                                          ReferenceArray{32767, 32767, 10, 10}}) {
        EXPECT_EQ(reference->setArray(refused), Status::InvalidInput);
        EXPECT_EQ(reference->array(), ReferenceArray{});
    }
    EXPECT_EQ(reference->setArray({1000, 100, 10, 10}), Status::Ok);
    // 1000 by 100 is 100000 cells and is taken, with one offset for each cell, so cellOffsets has
    // kMostCells entries.
    EXPECT_EQ(reference->cellOffsets().size(), std::size_t(ReferenceArray::kMostCells));
}

TEST_F(ReferenceWithAttributes, FilingKeepsTheAttributesButACopyOwnsNone) {
    ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForRead);
    HandleIds ids(db);
    // Both filers share ids, so the handles written come back as the same ObjectIds.
    MemoryFiler out(FilerType::File, ids);
    ASSERT_EQ(reference->dwgOutFields(out), Status::Ok);
    BlockReference read;
    MemoryFiler in(FilerType::File, ids, out.bytes());
    ASSERT_EQ(read.dwgInFields(in), Status::Ok);
    EXPECT_EQ(read.attributeIds(), (std::vector<ObjectId>{first, second}));

    std::unique_ptr<Entity> copy(reference->cloneEntity());
    ASSERT_TRUE(copy);
    // A clone is expected to own no attributes, although the filed copy keeps both.
    EXPECT_TRUE(static_cast<BlockReference&>(*copy).attributeIds().empty());
}

TEST_F(ReferenceWithAttributes, DrawingFileKeepsTheAttributesOwnedInOrder) {
    const std::string path = ::testing::TempDir() + "entities-attributes.dwg";
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    // The file is removed right after reading, before any check can stop the test.
    std::remove(path.c_str());
    // Handles survive saving, so the reference's handle finds it in the read drawing.
    const ObjectId readReference = read.handleToId(referenceId.handle());
    ObjectPtr<BlockReference> reference(readReference, OpenMode::ForRead);
    ASSERT_TRUE(reference);
    std::vector<Handle> handles;
    for (ObjectId id : reference->attributeIds())
        handles.push_back(id.handle());
    EXPECT_EQ(handles, (std::vector<Handle>{first.handle(), second.handle()}));
    ObjectPtr<AttributeReference> attribute(read.handleToId(first.handle()), OpenMode::ForRead);
    ASSERT_TRUE(attribute);
    EXPECT_EQ(attribute->ownerId(), readReference);
}

TEST_F(ReferenceWithAttributes, AppendingIsRefusedUnlessTheReferenceIsInTheDrawingAndOpenForWrite) {
    {
        BlockReference loose({0, 0, 0}, block);
        // The append is refused and ownership stays here, so unique_ptr frees the attribute.
        auto attribute = std::make_unique<AttributeReference>();
        ObjectId id;
        EXPECT_EQ(loose.appendAttribute(attribute.get(), id), Status::NotInDatabase);
    }
    {
        ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForRead);
        auto attribute = std::make_unique<AttributeReference>();
        ObjectId id;
        EXPECT_EQ(reference->appendAttribute(attribute.get(), id), Status::NotOpenForWrite);
    }
    ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForWrite);
    ObjectId id;
    EXPECT_EQ(reference->appendAttribute(nullptr, id), Status::NullObjectPointer);
    ObjectPtr<AttributeReference> resident(first, OpenMode::ForRead);
    // An attribute already in the drawing is refused. After the four refusals the reference still
    // owns just first and second.
    EXPECT_EQ(reference->appendAttribute(resident.get(), id), Status::AlreadyInDb);
    EXPECT_EQ(reference->attributeIds(), (std::vector<ObjectId>{first, second}));
}

} // namespace
