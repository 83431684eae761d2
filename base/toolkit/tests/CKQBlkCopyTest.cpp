// CKQBlk::CopyEnt: entities cloned into definitions of this or another drawing, with their groups
// made again among the clones.

#include "BlockDrawing.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "cad/entities/Line.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQTable.h"
#include "toolkit/CXData.h"
#include "toolkit/KQGroup.h"

namespace {

using namespace cad;

// Group names are looked up in each drawing's group dictionary. This lets the tests tell the
// source group from the one rebuilt among the clones.
class CKQBlkCopyTest : public testsupport::BlockDrawing {
protected:
    // The group of that name in the drawing, null when there is none.
    static ObjectId groupNamed(Database& drawing, const std::string& name) {
        ObjectPtr<Dictionary> groups(groupDictionaryId(drawing), OpenMode::ForRead);
        ObjectId id;
        groups->getAt(name, id);
        return id;
    }
    static std::string layerOf(ObjectId entity) {
        ObjectPtr<Entity> open(entity, OpenMode::ForRead);
        return open->layer();
    }
    // Two lines of one group "Cable" carrying data, and a line outside it.
    void SetUp() override {
        BlockDrawing::SetUp();
        auto* wire = new Line({0, 0, 0}, {1, 0, 0});
        // a's own layer "Wires" shows whether that layer travels with its clone into another
        // drawing.
        ASSERT_EQ(wire->setLayer(addLayer("Wires")), Status::Ok);
        a = add(wire);
        b = addLine();
        single = addLine();
        ObjectIdArray members{a, b};
        // The group holds only a and b, and its extended data checks that data is copied with the
        // group.
        group = KQGroup::CreateGroup(members, "Cable");
        ASSERT_EQ(CXData::SetXData(group, "KQCABLE", "RVV 2x1.5"), Status::Ok);
    }

    ObjectId a, b, single, group;
};

// The clones are appended to the owner in the order given. The group is rebuilt from the clones of
// a and b only, with its data, and it is the only group in the target.
TEST_F(CKQBlkCopyTest, TwoEntitiesOfOneGroupMakeOneGroupOfTheirClonesInAnotherDrawing) {
    Database target;
    const ObjectId owner = addBlock(target, "Copies", {});
    const ObjectIdArray clones = CKQBlk::CopyEnt({a, b, single}, owner);
    ASSERT_EQ(clones.size(), 3u);
    EXPECT_EQ(entitiesOf(owner), clones);
    for (ObjectId clone : clones)
        EXPECT_EQ(clone.database(), &target);
    // The clone brought the layer it refers to.
    EXPECT_EQ(layerOf(clones[0]), "Wires");

    const ObjectId copied = groupNamed(target, "Cable");
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(KQGroup::GetGroupAllEnt(copied), (ObjectIdArray{clones[0], clones[1]}));
    EXPECT_EQ(CXData::GetXData(copied, "KQCABLE"), "RVV 2x1.5");
    ObjectPtr<Dictionary> groups(groupDictionaryId(target), OpenMode::ForRead);
    EXPECT_EQ(groups->numEntries(), 1);
    groups.close();
    // The source drawing keeps its group as it was.
    EXPECT_EQ(KQGroup::GetGroupAllEnt(group), (ObjectIdArray{a, b}));
}

// The null id is skipped, leaving two clones. Within one drawing the new group takes the name
// "Cable", and the old group is erased.
TEST_F(CKQBlkCopyTest, WithinOneDrawingTheCopyTakesOverTheGroupsName) {
    const ObjectId owner = addBlock("Copies", {});
    const ObjectIdArray clones = CKQBlk::CopyEnt({ObjectId(), a, b}, owner);
    ASSERT_EQ(clones.size(), 2u);
    const ObjectId copied = groupNamed(db, "Cable");
    EXPECT_NE(copied, group);
    EXPECT_EQ(KQGroup::GetGroupAllEnt(copied), clones);
    EXPECT_EQ(CXData::GetXData(copied, "KQCABLE"), "RVV 2x1.5");
    EXPECT_TRUE(group.isErased());
}

// The named definition is created in the target when missing. A lone entity brings no group along.
TEST_F(CKQBlkCopyTest, CopiesIntoANamedDefinitionAddingItWhenMissing) {
    Database target;
    const ObjectIdArray clones = CKQBlk::CopyEnt(ObjectIdArray{single}, "New", &target);
    ASSERT_EQ(clones.size(), 1u);
    ObjectId owner;
    ASSERT_EQ(CKQTable::nameToSymbolId(BlockTableRecord::desc(), "New", owner, &target), Status::Ok);
    EXPECT_EQ(entitiesOf(owner), clones);
    EXPECT_TRUE(groupNamed(target, "Cable").isNull());

    // A second copy into an existing definition appends after the first clone. Copying to an owner
    // id places the clone in that owner's drawing.
    const ObjectId again = CKQBlk::CopyEnt(single, "New", &target);
    EXPECT_EQ(entitiesOf(owner), (ObjectIdArray{clones[0], again}));
    EXPECT_EQ(CKQBlk::CopyEnt(single, owner).database(), &target);
}

// Each call returns nothing: an empty name, no drawing, no entities, a name containing "|", a null
// entity, a null owner and an array holding only a null id.
TEST_F(CKQBlkCopyTest, NothingIsCopiedWithoutANameADrawingOrEntities) {
    Database target;
    EXPECT_TRUE(CKQBlk::CopyEnt(ObjectIdArray{a}, "", &target).empty());
    EXPECT_TRUE(CKQBlk::CopyEnt(ObjectIdArray{a}, "New", nullptr).empty());
    EXPECT_TRUE(CKQBlk::CopyEnt(ObjectIdArray{}, "New", &target).empty());
    EXPECT_TRUE(CKQBlk::CopyEnt(ObjectIdArray{a}, "bad|name", &target).empty());
    EXPECT_TRUE(CKQBlk::CopyEnt(ObjectId(), "New", &target).isNull());
    EXPECT_TRUE(CKQBlk::CopyEnt(a, ObjectId()).isNull());
    EXPECT_TRUE(CKQBlk::CopyEnt(ObjectIdArray{ObjectId()}, target.modelSpaceId()).empty());
}

} // namespace
