// Groups: members in order, refusals, erased members, anonymous names and finding an entity's
// groups.

#include "DataTestDrawing.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using testsupport::addLine;
using Ids = std::vector<ObjectId>;

// Registers the data classes before each test and gives each test a fresh drawing in db, so no
// group or line carries over between tests.
class GroupTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::registerClasses(); }
    ObjectId addGroup(const std::string& name, const Ids& entities) {
        return testsupport::addGroup(db, name, entities);
    }
    std::string nameOf(ObjectId group) { return ObjectPtr<Group>(group, OpenMode::ForRead)->name(); }
    Database db;
};

// A group accepts only live entities of its own drawing and takes each entity once.
TEST_F(GroupTest, AppendsEntitiesOfItsDrawingOnce) {
    ObjectId a = addLine(db, 0);
    ObjectId erased = addLine(db, 1);
    // The erased line is expected to be refused with WasErased.
    testsupport::eraseObject(erased);
    Database other;
    // A line in a second drawing stands for an entity of the wrong database.
    ObjectId foreign = addLine(other, 0);
    ObjectId group = addGroup("G", {a});

    ObjectPtr<Group> open(group, OpenMode::ForWrite);
    struct Case {
        const char* what;
        ObjectId id;
        Status expected;
    };
    // Each case expects a different refusal, and the member list checked afterwards shows that
    // none of them got in.
    const Case cases[] = {
        {"null id", ObjectId(), Status::NullObjectId},
        {"not an entity", db.namedObjectsDictionaryId(), Status::NotAnEntity},
        {"erased entity", erased, Status::WasErased},
        {"other drawing", foreign, Status::WrongDatabase},
        {"already a member", a, Status::DuplicateKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(open->append(c.id), c.expected) << c.what;
    EXPECT_EQ(open->allEntityIds(), Ids{a});
    // Removing a non-member reports KeyNotFound.
    EXPECT_EQ(open->remove(foreign), Status::KeyNotFound);
    EXPECT_EQ(open->remove(a), Status::Ok);
    EXPECT_TRUE(open->allEntityIds().empty());
}

TEST_F(GroupTest, ListsErasedMembersAgainOnlyWhenTheyComeBack) {
    Ids lines{addLine(db, 0), addLine(db, 1), addLine(db, 2)};
    ObjectId group = addGroup("G", lines);
    // Erasing the middle line hides it from allEntityIds, but has() still reports it, so its
    // membership is kept.
    testsupport::eraseObject(lines[1]);
    EXPECT_EQ(ObjectPtr<Group>(group, OpenMode::ForRead)->allEntityIds(), (Ids{lines[0], lines[2]}));
    EXPECT_TRUE(ObjectPtr<Group>(group, OpenMode::ForRead)->has(lines[1]));
    {
        // The true argument lets the erased line be opened, so erase(false) can bring it back.
        ObjectPtr<DbObject> line(lines[1], OpenMode::ForWrite, true);
        ASSERT_EQ(line->erase(false), Status::Ok);
    }
    // The restored line reappears in its old place between the other two.
    EXPECT_EQ(ObjectPtr<Group>(group, OpenMode::ForRead)->allEntityIds(), lines);
}

TEST_F(GroupTest, AnonymousGroupsGetUniqueNames) {
    ObjectId line = addLine(db, 0);
    // Names are given in the order the groups are made. The anonymous name becomes *A1, and *A2 is
    // kept as given. The lowercase *a is treated as anonymous and takes the next free number, *A3,
    // and the last group gets *A4.
    ObjectId first = addGroup(kAnonymousGroupName, {line});
    ObjectId named = addGroup("*A2", {line});
    ObjectId second = addGroup("*a", {line});
    ObjectId third = addGroup(kAnonymousGroupName, {line});
    EXPECT_EQ(nameOf(first), "*A1");
    EXPECT_EQ(nameOf(named), "*A2");
    EXPECT_EQ(nameOf(second), "*A3");
    EXPECT_EQ(nameOf(third), "*A4");
    // Only generated names are anonymous; a group given the name *A2 explicitly is not.
    EXPECT_TRUE(ObjectPtr<Group>(first, OpenMode::ForRead)->isAnonymous());
    EXPECT_FALSE(ObjectPtr<Group>(named, OpenMode::ForRead)->isAnonymous());
}

TEST_F(GroupTest, ANameInUseIsRefusedAndTheGroupThereStays) {
    ObjectId a = addLine(db, 0);
    ObjectId group = addGroup("Cables", {a});
    // The group dictionary stays open for write while a second group under CABLES is offered; it
    // clashes with Cables, so the name comparison ignores case.
    ObjectPtr<Dictionary> groups(groupDictionaryId(db), OpenMode::ForWrite);
    auto* another = new Group;
    ObjectId id;
    EXPECT_EQ(cad::addGroup(*groups, "CABLES", another, id), Status::DuplicateKey);
    // The refused group never joined the dictionary, so the test still owns it and deletes it.
    delete another;
    // The group's name is read in place, so it answers while its dictionary is open for write.
    ObjectPtr<Group> kept(group, OpenMode::ForRead);
    EXPECT_EQ(kept->name(), "Cables");
    EXPECT_EQ(kept->allEntityIds(), Ids{a});
}

// groupsOf lists groups by creation order, not by name, so Z comes before A. The erased group M is
// left out, and a null id gives an empty list.
TEST_F(GroupTest, FindsTheGroupsOfAnEntityOldestFirst) {
    ObjectId a = addLine(db, 0);
    ObjectId b = addLine(db, 1);
    ObjectId loner = addLine(db, 2);
    ObjectId older = addGroup("Z", {a, b});
    ObjectId newer = addGroup("A", {b});
    ObjectId gone = addGroup("M", {b});
    testsupport::eraseObject(gone);
    EXPECT_EQ(groupsOf(a), Ids{older});
    EXPECT_EQ(groupsOf(b), (Ids{older, newer}));
    EXPECT_TRUE(groupsOf(loner).empty());
    EXPECT_TRUE(groupsOf(ObjectId()).empty());
}

// A group open only for read refuses every change, and its members and selectable flag stay as
// they were.
TEST_F(GroupTest, ChangesOnlyWhenOpenForWrite) {
    ObjectId a = addLine(db, 0);
    ObjectId group = addGroup("G", {});
    ObjectPtr<Group> open(group, OpenMode::ForRead);
    EXPECT_EQ(open->append(a), Status::NotOpenForWrite);
    EXPECT_EQ(open->setDescription("x"), Status::NotOpenForWrite);
    EXPECT_EQ(open->setSelectable(false), Status::NotOpenForWrite);
    EXPECT_TRUE(open->allEntityIds().empty());
    EXPECT_TRUE(open->isSelectable());
}

} // namespace
