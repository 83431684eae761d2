// Persistent reactors: an object's list of the objects that follow it, kept by groups for their
// members, filed in drawing files and DXF files, carried by cloning only with the reactor, undone
// with the change that made it, and checked when a drawing file is read.

#include "DataTestDrawing.h"

#include "testing/TempFolder.h"

#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/UndoLog.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "cad/dxf/DxfFile.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using testsupport::addLine;
using Ids = std::vector<ObjectId>;

// An id for which objectIn yields nothing gives an empty list, so the tests can ask about any id.
Ids reactorsOf(ObjectId id) {
    return objectIn(id) ? objectIn(id)->persistentReactors() : Ids{};
}

// Handles let reactors be compared across drawings, since the drawing read back gives its objects
// ids of its own.
std::vector<Handle> handlesOf(const Ids& ids) {
    std::vector<Handle> handles;
    for (ObjectId id : ids)
        handles.push_back(id.handle());
    return handles;
}

class PersistentReactorTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::registerClasses(); }
    // The default anonymous name means only tests that depend on a name pass one.
    ObjectId addGroup(const Ids& entities, const std::string& name = kAnonymousGroupName) {
        return testsupport::addGroup(db, name, entities);
    }
    Database db;
};

TEST_F(PersistentReactorTest, AnObjectKeepsItsReactorsInOrderOnlyWhileOpenForWrite) {
    const ObjectId line = addLine(db, 0);
    const ObjectId first = addLine(db, 1);
    const ObjectId second = addLine(db, 2);
    {
        ObjectPtr<Entity> open(line, OpenMode::ForWrite);
        // Reactors keep the order they were first added, so second stays ahead of first, and
        // adding it again neither duplicates it nor moves it.
        EXPECT_EQ(open->addPersistentReactor(second), Status::Ok);
        EXPECT_EQ(open->addPersistentReactor(first), Status::Ok);
        EXPECT_EQ(open->addPersistentReactor(second), Status::Ok); // kept once
        EXPECT_EQ(open->addPersistentReactor(ObjectId()), Status::NullObjectId);
        EXPECT_EQ(open->persistentReactors(), (Ids{second, first}));
        EXPECT_EQ(open->removePersistentReactor(second), Status::Ok);
        // Removing a reactor that is not there still returns Ok.
        EXPECT_EQ(open->removePersistentReactor(second), Status::Ok); // not there: nothing changes
    }
    // Once the write pointer's scope has ended, the line opened for read refuses both changes, and
    // the list left by the write is still there.
    ObjectPtr<Entity> read(line, OpenMode::ForRead);
    EXPECT_EQ(read->addPersistentReactor(second), Status::NotOpenForWrite);
    EXPECT_EQ(read->removePersistentReactor(first), Status::NotOpenForWrite);
    EXPECT_EQ(read->persistentReactors(), Ids{first});
}

TEST_F(PersistentReactorTest, AGroupFollowsItsMembersInTheOrderTheyJoinedAndLeavesThemAsTheyGo) {
    const ObjectId a = addLine(db, 0);
    const ObjectId b = addLine(db, 1);
    const ObjectId loner = addLine(db, 2);
    // b joins older first and newer second, and its reactors follow that order.
    const ObjectId older = addGroup({a, b}, "Z");
    const ObjectId newer = addGroup({b}, "A");
    EXPECT_EQ(reactorsOf(a), Ids{older});
    EXPECT_EQ(reactorsOf(b), (Ids{older, newer}));
    EXPECT_TRUE(reactorsOf(loner).empty());
    {
        // The member may be open for read while its group changes.
        ObjectPtr<Entity> reader(b, OpenMode::ForRead);
        // The group is changed while its member b is open for read, and the member's reactor list
        // still follows the change.
        ObjectPtr<Group> group(older, OpenMode::ForWrite);
        EXPECT_EQ(group->remove(b), Status::Ok);
        EXPECT_EQ(group->append(loner), Status::Ok);
    }
    EXPECT_EQ(reactorsOf(b), Ids{newer});
    EXPECT_EQ(reactorsOf(loner), Ids{older});
    EXPECT_EQ(groupsOf(b), Ids{newer});

    // An erased group leaves its members; brought back, it follows them again.
    testsupport::eraseObject(newer);
    // Erasing a group takes it off its members' reactor lists, and unerasing it, which the true
    // argument allows, puts it back.
    EXPECT_TRUE(reactorsOf(b).empty());
    {
        ObjectPtr<Group> group(newer, OpenMode::ForWrite, true);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->erase(false), Status::Ok);
    }
    EXPECT_EQ(reactorsOf(b), Ids{newer});
}

TEST_F(PersistentReactorTest, UndoingAGroupsChangeUndoesItsMembersReactorsToo) {
    const ObjectId a = addLine(db, 0);
    const ObjectId b = addLine(db, 1);
    const ObjectId group = addGroup({a});
    // The append and the remove are recorded as one command, so a single undoLast reverts the
    // group's members and both lines' reactors together.
    UndoLog::beginCommand("GROUPEDIT");
    {
        ObjectPtr<Group> open(group, OpenMode::ForWrite);
        open->append(b);
        open->remove(a);
    }
    UndoLog::endCommand();
    EXPECT_EQ(reactorsOf(b), Ids{group});
    EXPECT_TRUE(reactorsOf(a).empty());
    std::string command;
    ASSERT_EQ(db.undoLog().undoLast(command), Status::Ok);
    EXPECT_EQ(reactorsOf(a), Ids{group});
    EXPECT_TRUE(reactorsOf(b).empty());
    EXPECT_EQ(ObjectPtr<Group>(group, OpenMode::ForRead)->allEntityIds(), Ids{a});
}

TEST_F(PersistentReactorTest, ReactorsAreFiledInTheDrawingFileAndInDxf) {
    const ObjectId a = addLine(db, 0);
    const ObjectId b = addLine(db, 1);
    const ObjectId first = addGroup({a, b});
    const ObjectId second = addGroup({b}, "Named");
    testsupport::TempFolder folder;
    ASSERT_EQ(db.saveAs(folder.file("groups.dwg")), Status::Ok);
    Database back(false);
    ASSERT_EQ(back.readDwgFile(folder.file("groups.dwg")), Status::Ok);
    // The read-back line b lists both groups in their original order, matched by handle.
    EXPECT_EQ(handlesOf(reactorsOf(back.handleToId(b.handle()))), handlesOf({first, second}));
    EXPECT_EQ(handlesOf(reactorsOf(back.handleToId(a.handle()))), handlesOf({first}));

    const std::string dxf = dxfText(db);
    // In DXF the reactors are written right after the handle (group 5) as a {ACAD_REACTORS block,
    // with one 330 item per reactor in order and a closing 102 item, followed by the next 330
    // item.
    const std::string expected = "  5\n" + b.handle().text() + "\n102\n{ACAD_REACTORS\n330\n" +
                                 first.handle().text() + "\n330\n" + second.handle().text() +
                                 "\n102\n}\n330\n";
    EXPECT_NE(dxf.find(expected), std::string::npos) << dxf;
}

TEST_F(PersistentReactorTest, AnErasedReactorIsNotFiled) {
    const ObjectId a = addLine(db, 0);
    const ObjectId group = addGroup({a});
    // The group is erased before it is added as a reactor: adding succeeds, but the saved file
    // must leave the reactor out.
    testsupport::eraseObject(group);
    {
        ObjectPtr<Entity> line(a, OpenMode::ForWrite);
        ASSERT_EQ(line->addPersistentReactor(group), Status::Ok);
    }
    testsupport::TempFolder folder;
    ASSERT_EQ(db.saveAs(folder.file("erased.dwg")), Status::Ok);
    Database back(false);
    ASSERT_EQ(back.readDwgFile(folder.file("erased.dwg")), Status::Ok);
    EXPECT_TRUE(reactorsOf(back.handleToId(a.handle())).empty());
}

TEST_F(PersistentReactorTest, CloningCarriesAReactorOnlyWhenTheReactorIsClonedToo) {
    const ObjectId a = addLine(db, 0);
    const ObjectId b = addLine(db, 1);
    const ObjectId group = addGroup({a, b});

    // A copy of one member within the drawing is in no group.
    IdMapping alone;
    // A deep clone of one member within the same drawing gives a copy that is in no group, while
    // the original keeps its group.
    ASSERT_EQ(Database::deepCloneObjects({a}, db.modelSpaceId(), alone), Status::Ok);
    IdPair copy;
    ASSERT_TRUE(alone.compute(a, copy));
    EXPECT_TRUE(reactorsOf(copy.value).empty());
    EXPECT_TRUE(groupsOf(copy.value).empty());
    EXPECT_EQ(reactorsOf(a), Ids{group});

    // A plain copy follows nothing either.
    Entity* plain = ObjectPtr<Entity>(a, OpenMode::ForRead)->cloneEntity();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->persistentReactors().empty());
    delete plain;

    // Copied into another drawing with their group, the members follow the group's copy.
    Database other;
    IdMapping together;
    // Cloning the members together with their group into another drawing links each member copy to
    // the group's copy.
    ASSERT_EQ(Database::wblockCloneObjects({a, b, group}, other.modelSpaceId(), together), Status::Ok);
    IdPair groupCopy, aCopy, bCopy;
    ASSERT_TRUE(together.compute(group, groupCopy));
    ASSERT_TRUE(together.compute(a, aCopy));
    ASSERT_TRUE(together.compute(b, bCopy));
    EXPECT_EQ(reactorsOf(aCopy.value), Ids{groupCopy.value});
    EXPECT_EQ(reactorsOf(bCopy.value), Ids{groupCopy.value});
}

} // namespace
