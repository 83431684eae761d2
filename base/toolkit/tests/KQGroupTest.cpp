// KQGroup: creating anonymous and named groups, changing and listing members, finding an entity's
// group and deleting groups with their entities.

#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/data/DataClasses.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "toolkit/KQGroup.h"

namespace {

using namespace cad;

class KQGroupTest : public testsupport::WorkingDrawing {
protected:
    // Drawing files and the group dictionary need the data classes registered.
    void SetUp() override { ASSERT_EQ(cad::registerDataClasses(), cad::Status::Ok); }
};

// Only the first null id is removed from the caller's array, so {null,a,null,b} becomes
// {a,null,b}, and the group holds a and b. An array holding one null id ends empty and makes no
// group.
TEST_F(KQGroupTest, CreatesAnonymousGroupsAfterDroppingTheFirstNullId) {
    ObjectIdArray onlyNull{ObjectId()};
    EXPECT_TRUE(KQGroup::CreateGroup(onlyNull, "").isNull());
    EXPECT_TRUE(onlyNull.empty());

    ObjectId a = addLine(), b = addLine();
    ObjectIdArray ids{ObjectId(), a, ObjectId(), b};
    ObjectId first = KQGroup::CreateGroup(ids, "");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(ids, (ObjectIdArray{a, ObjectId(), b}));
    EXPECT_EQ(KQGroup::GetGroupAllEnt(first), (ObjectIdArray{a, b}));
    ObjectIdArray again{b};
    ObjectId second = KQGroup::CreateGroup(again, "");
    // Anonymous groups are numbered in the order they are made, *A1 and then *A2.
    EXPECT_EQ(KQGroup::GetGroupName(first), "*A1");
    EXPECT_EQ(KQGroup::GetGroupName(second), "*A2");
}

// Making a group under a name already taken returns a null id and does not add b to the existing
// group, so b has no group.
TEST_F(KQGroupTest, ANamedGroupIsNotReplacedByAnotherOfThatName) {
    ObjectId a = addLine(), b = addLine();
    ObjectIdArray first{a};
    ObjectId group = KQGroup::CreateGroup(first, "Cables");
    EXPECT_EQ(KQGroup::GetGroupName(group), "Cables");
    ObjectIdArray second{b};
    EXPECT_TRUE(KQGroup::CreateGroup(second, "Cables").isNull());
    EXPECT_EQ(KQGroup::GetGroupAllEnt(group), ObjectIdArray{a});
    EXPECT_EQ(KQGroup::GetGroupId(b), ObjectId());
}

TEST_F(KQGroupTest, AddsAndRemovesMembersOfGroupsOnly) {
    ObjectId a = addLine(), b = addLine();
    ObjectIdArray ids{a};
    ObjectId group = KQGroup::CreateGroup(ids, "");
    // Both calls return 1 whenever the id opens as a group. They return 0 for a null id or for an
    // entity that is not a group.
    EXPECT_EQ(KQGroup::AddEntToGroup(group, b), 1);
    EXPECT_EQ(KQGroup::GetGroupAllEnt(group), (ObjectIdArray{a, b}));
    EXPECT_EQ(KQGroup::RemoveEntFromGroup(group, a), 1);
    EXPECT_EQ(KQGroup::GetGroupAllEnt(group), ObjectIdArray{b});
    // The group opened, so the answer is 1 even when it had nothing to remove.
    EXPECT_EQ(KQGroup::RemoveEntFromGroup(group, a), 1);
    // For both the null id and the plain entity a, every group call gives its empty answer: 0, no
    // members, or "".
    for (ObjectId notAGroup : {ObjectId(), a}) {
        EXPECT_EQ(KQGroup::AddEntToGroup(notAGroup, b), 0);
        EXPECT_EQ(KQGroup::RemoveEntFromGroup(notAGroup, b), 0);
        EXPECT_TRUE(KQGroup::GetGroupAllEnt(notAGroup).empty());
        EXPECT_EQ(KQGroup::GetGroupName(notAGroup), "");
    }
}

// b belongs to two groups and is reported in the first one made. The loner and the null id have no
// group.
TEST_F(KQGroupTest, FindsTheFirstGroupOfAnEntity) {
    ObjectId a = addLine(), b = addLine(), loner = addLine();
    ObjectIdArray both{a, b};
    ObjectId first = KQGroup::CreateGroup(both, "");
    ObjectIdArray onlyB{b};
    KQGroup::CreateGroup(onlyB, "");
    EXPECT_EQ(KQGroup::GetGroupId(a), first);
    EXPECT_EQ(KQGroup::GetGroupId(b), first);
    EXPECT_TRUE(KQGroup::GetGroupId(loner).isNull());
    EXPECT_TRUE(KQGroup::GetGroupId(ObjectId()).isNull());
    // An entity that does not open has no group to report.
    {
        // The entity is erased inside a block, so it is closed again before the checks read it.
        ObjectPtr<Entity> erased(a, OpenMode::ForWrite);
        erased->erase();
    }
    EXPECT_TRUE(KQGroup::GetGroupId(a).isNull());
    // The erased member no longer appears in the group's member list.
    EXPECT_EQ(KQGroup::GetGroupAllEnt(first), ObjectIdArray{b});
}

// A plain line is attached as a's first persistent reactor and is passed over. After two groups
// join, the reactors are ordered {other, older, newer}. Leaving older removes it from that list,
// so newer becomes a's group.
TEST_F(KQGroupTest, TheGroupIsTheFirstGroupAmongTheEntitysPersistentReactors) {
    ObjectId a = addLine(), other = addLine();
    {
        // Only a reactor that is no group: no group.
        ObjectPtr<Entity> open(a, OpenMode::ForWrite);
        ASSERT_EQ(open->addPersistentReactor(other), Status::Ok);
    }
    EXPECT_TRUE(KQGroup::GetGroupId(a).isNull());
    // Groups joined later come after it; the first of them is the entity's group, even once the
    // entity left the group made before them.
    ObjectIdArray one{a};
    ObjectId older = KQGroup::CreateGroup(one, "");
    ObjectIdArray two{a};
    ObjectId newer = KQGroup::CreateGroup(two, "");
    EXPECT_EQ(KQGroup::GetGroupId(a), older);
    EXPECT_EQ(KQGroup::RemoveEntFromGroup(older, a), 1);
    EXPECT_EQ(KQGroup::GetGroupId(a), newer);
    EXPECT_EQ(ObjectPtr<Entity>(a, OpenMode::ForRead)->persistentReactors(), (ObjectIdArray{other, newer}));
}

// busy is held open for read, so DelGroup cannot erase it and goes on to the rest. It erases a, b
// and the group itself, and leaves an entity outside the group alone.
TEST_F(KQGroupTest, DeletesAGroupWithItsEntitiesPassingOverThoseThatDoNotOpen) {
    ObjectId a = addLine(), b = addLine(), busy = addLine(), other = addLine();
    ObjectIdArray ids{a, busy, b};
    ObjectId group = KQGroup::CreateGroup(ids, "");
    {
        ObjectPtr<Entity> reader(busy, OpenMode::ForRead);
        KQGroup::DelGroup(group);
    }
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    EXPECT_FALSE(busy.isErased());
    EXPECT_TRUE(group.isErased());
    EXPECT_FALSE(other.isErased());
    // An id that names no group deletes nothing.
    KQGroup::DelGroup(other);
    EXPECT_FALSE(other.isErased());
}

// With no group, DelGroupEx erases only the entity. For a member, it erases the whole group and
// every member, so a goes with b. A null id just returns.
TEST_F(KQGroupTest, DeletesAnEntityWithItsGroupOrAloneWhenItHasNone) {
    ObjectId a = addLine(), b = addLine(), loner = addLine();
    ObjectIdArray ids{a, b};
    ObjectId group = KQGroup::CreateGroup(ids, "");
    KQGroup::DelGroupEx(loner);
    EXPECT_TRUE(loner.isErased());
    EXPECT_FALSE(a.isErased());
    EXPECT_FALSE(group.isErased());
    KQGroup::DelGroupEx(b);
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    EXPECT_TRUE(group.isErased());
    KQGroup::DelGroupEx(ObjectId());
}

// The listed entities are erased. An anonymous group they leave empty is erased too, one that
// still holds shared is kept with shared alone, and the named group "Mine" stays even though its
// only member is gone.
TEST_F(KQGroupTest, ErasesEntitiesWithTheAnonymousGroupsTheyLeaveEmpty) {
    ObjectId a = addLine(), b = addLine(), shared = addLine(), named = addLine(), kept = addLine();
    ObjectIdArray onlyA{a, b};
    const ObjectId emptied = KQGroup::CreateGroup(onlyA, "");
    ObjectIdArray withOther{b, shared};
    const ObjectId stillHolding = KQGroup::CreateGroup(withOther, "");
    ObjectIdArray byName{named};
    const ObjectId userGroup = KQGroup::CreateGroup(byName, "Mine");
    KQGroup::DelEntsWithTheirGroups({a, b, named});
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(emptied.isErased());
    EXPECT_EQ(KQGroup::GetGroupAllEnt(stillHolding), ObjectIdArray{shared});
    EXPECT_FALSE(userGroup.isErased());

    // Regrouping the kept entity: its groups left holding it alone go, others stay.
    ObjectIdArray alone{kept};
    const ObjectId old = KQGroup::CreateGroup(alone, "");
    const ObjectId number = addLine();
    ObjectIdArray withNumber{kept, number};
    const ObjectId numbered = KQGroup::CreateGroup(withNumber, "");
    ObjectIdArray withShared{kept, shared};
    const ObjectId other = KQGroup::CreateGroup(withShared, "");
    // With kept named, number is erased. Every anonymous group left holding only kept is erased,
    // including old, which held kept alone before the call. The group that also holds shared
    // stays, and kept itself is not erased.
    KQGroup::DelEntsWithTheirGroups({number}, kept);
    EXPECT_TRUE(old.isErased());
    EXPECT_TRUE(numbered.isErased());
    EXPECT_FALSE(other.isErased());
    EXPECT_FALSE(kept.isErased());
    EXPECT_EQ(cad::groupsOf(kept), ObjectIdArray{other});
}

} // namespace
