// The clipboard commands between two drawings: what COPYCLIP takes along (blocks, applications,
// extended data), what PASTECLIP makes of it in another drawing (named blocks merged, anonymous
// blocks numbered afresh, applications merged, extended data kept, all moved to the point given),
// what CUTCLIP leaves behind, content whose class is missing where it is pasted, and a copy that
// stops as its command ends.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/SymbolTable.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "hostapp/commands/Clipboard.h"
#include "hostapp/session/EditorReactor.h"
#include "testing/Drawing.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

// A module's class that is registered while the content is copied and missing when it is pasted.
class ClipRun : public cad::Polyline {
    CAD_RX_DECLARE(ClipRun)
};
CAD_RX_DEFINE_FULL(ClipRun, cad::Polyline, "KQCLIPRUN", "TestModule", 25, 0, 1023, new ClipRun)

namespace {

using namespace cad;

ObjectIdArray modelSpace(const Database& db) {
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    return space->entityIds();
}

std::string blockNameOf(ObjectId reference) {
    ObjectPtr<BlockReference> opened(reference, OpenMode::ForRead);
    return opened ? symbolRecordName(opened->blockTableRecord()) : "";
}

// The names of a table's records, in order.
std::vector<std::string> recordNames(ObjectId tableId) {
    std::vector<std::string> names;
    ObjectPtr<SymbolTable> table(tableId, OpenMode::ForRead);
    for (ObjectId id : table->recordIds())
        names.push_back(symbolRecordName(id));
    return names;
}

// The DXF names of the entities of a block, in order.
std::vector<std::string> kindsIn(ObjectId block) {
    std::vector<std::string> kinds;
    ObjectPtr<BlockTableRecord> opened(block, OpenMode::ForRead);
    for (ObjectId id : opened->entityIds())
        kinds.push_back(ObjectPtr<Entity>(id, OpenMode::ForRead)->dxfName());
    return kinds;
}

class ClipboardTest : public testsupport::EditCommandTest {
protected:
    void TearDown() override {
        clearClipboard();
        EditCommandTest::TearDown();
    }
};

// Drawing A: a reference of the named block "DOOR" (a line), a reference of an anonymous block (a
// circle), and a line carrying extended data of "KQMARK", all inside the window (-50,-50)-(50,50).
// Drawing B has a "DOOR" of its own (a circle) and an anonymous block of its own.
TEST_F(ClipboardTest, PastingTwiceMergesNamedBlocksAndApplicationsAndNumbersAnonymousBlocksAfresh) {
    Database& a = *db;
    const ObjectId door = testsupport::addBlock(a, "DOOR", {testsupport::line(0, 0, 1, 0)});
    const ObjectId anonymous = testsupport::addBlock(a, "*U", {testsupport::circle(0, 0, 1)});
    testsupport::addEntity(a, new BlockReference({1, 1, 0}, door));
    testsupport::addEntity(a, new BlockReference({2, 2, 0}, anonymous));
    testsupport::addRegApp(a, "KQMARK");
    const ObjectId marked = testsupport::addEntity(a, testsupport::line(0, 5, 10, 5));
    {
        ObjectPtr<Entity> entity(marked, OpenMode::ForWrite);
        ResBufPtr xdata(buildRbChain({{1001, std::string("KQMARK")}, {1000, std::string("电缆")}}));
        ASSERT_EQ(entity->setXData(xdata.get()), Status::Ok);
    }
    ASSERT_EQ(run("COPYCLIP\nW\n-50,-50\n50,50\n\n"), "");
    ASSERT_FALSE(clipboardFile().empty());

    Database& b = *DocumentManager::instance().newDocument()->database();
    const ObjectId ownDoor = testsupport::addBlock(b, "DOOR", {testsupport::circle(0, 0, 3)});
    testsupport::addBlock(b, "*U", {testsupport::line(0, 0, 0, 1)});
    ASSERT_EQ(run("PASTECLIP\n100,100\nPASTECLIP\n200,200\n"), "");

    // One "DOOR" (B's own), B's anonymous block and one fresh anonymous block for each paste.
    EXPECT_EQ(recordNames(b.blockTableId()),
              (std::vector<std::string>{"*Model_Space", "*Paper_Space", "DOOR", "*U1", "*U2", "*U3"}));
    EXPECT_EQ(kindsIn(ownDoor), (std::vector<std::string>{"CIRCLE"}));
    EXPECT_EQ(std::ranges::count(recordNames(b.regAppTableId()), std::string("KQMARK")), 1);

    const ObjectIdArray pasted = modelSpace(b);
    ASSERT_EQ(pasted.size(), 6u);
    std::vector<std::string> referenced;
    std::map<std::string, ObjectId> anonymousBlocks;
    for (ObjectId id : pasted) {
        const std::string name = blockNameOf(id);
        if (name.empty())
            continue;
        referenced.push_back(name);
        ObjectPtr<BlockReference> reference(id, OpenMode::ForRead);
        anonymousBlocks[name] = reference->blockTableRecord();
    }
    EXPECT_EQ(referenced, (std::vector<std::string>{"DOOR", "*U2", "DOOR", "*U3"}));
    EXPECT_EQ(kindsIn(anonymousBlocks["*U2"]), (std::vector<std::string>{"CIRCLE"}));
    EXPECT_EQ(kindsIn(anonymousBlocks["*U3"]), (std::vector<std::string>{"CIRCLE"}));

    // The marked line of each paste keeps its data.
    int marks = 0;
    for (ObjectId id : pasted) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        ResBufPtr group(entity->xData("KQMARK"));
        if (!group)
            continue;
        ++marks;
        ASSERT_NE(group->rbnext, nullptr);
        EXPECT_STREQ(group->rbnext->resval.rstring, "电缆");
    }
    EXPECT_EQ(marks, 2);
}

TEST_F(ClipboardTest, PastedContentLandsWithItsBasePointOnThePointGiven) {
    testsupport::addEntity(*db, testsupport::line(10, 20, 30, 20));
    testsupport::addEntity(*db, testsupport::circle(20, 30, 5));
    ASSERT_EQ(run("COPYCLIP\nW\n0,0\n50,50\n\n"), "");
    DocumentManager::instance().newDocument();
    Database& b = *DocumentManager::instance().currentDocument()->database();
    ASSERT_EQ(run("PASTECLIP\n0,0\n"), "");
    // The base point is the lower-left corner of the copied extents, (10,20).
    EXPECT_EQ(testsupport::shapesOf(b),
              testsupport::shapesOfDrawing({testsupport::line(0, 0, 20, 0), testsupport::circle(10, 10, 5)}));
}

TEST_F(ClipboardTest, CutClipErasesTheOriginalsAfterTheClipboardIsWritten) {
    const ObjectId line = testsupport::addEntity(*db, testsupport::line(0, 0, 10, 0));
    const ObjectId kept = testsupport::addEntity(*db, testsupport::circle(40, 40, 1));
    ASSERT_EQ(run("CUTCLIP\nW\n-5,-5\n15,5\n\n"), "");
    EXPECT_TRUE(line.isErased());
    EXPECT_FALSE(kept.isErased());
    ASSERT_EQ(run("PASTECLIP\n0,0\n"), "");
    EXPECT_EQ(testsupport::shapesOf(*db),
              testsupport::shapesOfDrawing({testsupport::circle(40, 40, 1), testsupport::line(0, 0, 10, 0)}));
}

TEST_F(ClipboardTest, PasteWithAnEmptyClipboardPastesNothing) {
    clearClipboard();
    ASSERT_EQ(run("PASTECLIP\n"), "");
    EXPECT_TRUE(modelSpace(*db).empty());
}

TEST_F(ClipboardTest, ContentOfAMissingClassPastesAsPlaceholders) {
    ASSERT_EQ(ClipRun::rxInit(), Status::Ok);
    {
        auto* entity = new ClipRun;
        entity->addVertexAt(0, {0, 0});
        entity->addVertexAt(1, {10, 0});
        testsupport::addEntity(*db, entity);
    }
    ASSERT_EQ(run("COPYCLIP\nW\n-5,-5\n15,5\n\n"), "");
    // The drawing holding the class's entity goes before the class does.
    ASSERT_EQ(DocumentManager::instance().closeDocument(DocumentManager::instance().currentDocument()),
              Status::Ok);
    ClipRun::rxUninit();

    Database& b = *DocumentManager::instance().newDocument()->database();
    ASSERT_EQ(run("PASTECLIP\n5,5\n"), "");
    const ObjectIdArray pasted = modelSpace(b);
    ASSERT_EQ(pasted.size(), 1u);
    ObjectPtr<PlaceholderEntity> placeholder(pasted.front(), OpenMode::ForRead);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->dxfName(), "KQCLIPRUN");
    EXPECT_EQ(placeholder->className(), "ClipRun");
}

// A module's reactor that fails as a clipboard command ends.
class FailingAtClipboardEnd : public EditorReactor {
public:
    void commandEnded(const std::string& name) override {
        if (name.ends_with("CLIP"))
            throw std::runtime_error("the reactor failed");
    }
};

class ClipboardCommandFailingAtItsEnd : public ClipboardTest,
                                        public ::testing::WithParamInterface<const char*> {
protected:
    const testsupport::TempFolder temporary;
    const testsupport::ScopedEnvironment ownTemporary{"TMPDIR", temporary.path().c_str()};
};

// The line copied before stays on the clipboard, the circle copied (or cut) as the reactor failed
// leaves no file behind and stays in the drawing.
TEST_P(ClipboardCommandFailingAtItsEnd, LeavesThePreviousClipboardAndNoFileBehind) {
    const std::string command = GetParam();
    testsupport::addEntity(*db, testsupport::line(0, 0, 10, 0));
    const ObjectId circle = testsupport::addEntity(*db, testsupport::circle(40, 40, 1));
    ASSERT_EQ(run("COPYCLIP\n5,0\n\n"), "");
    const std::string copied = clipboardFile();
    const std::vector<std::string> files = testsupport::entriesOf(temporary.path());
    ASSERT_EQ(files.size(), 1u);

    FailingAtClipboardEnd reactor;
    EditorEvents::instance().addReactor(&reactor);
    const std::string failure = run(command + "\n40,41\n\n");
    EditorEvents::instance().removeReactor(&reactor);
    EXPECT_EQ(failure, "1: command \"" + command +
                           "\" could not be completed: the reactor failed; the drawing is left as it was");
    EXPECT_EQ(clipboardFile(), copied);
    EXPECT_EQ(testsupport::entriesOf(temporary.path()), files);
    EXPECT_FALSE(circle.isErased());

    DocumentManager::instance().newDocument();
    ASSERT_EQ(run("PASTECLIP\n0,0\n"), "");
    EXPECT_EQ(testsupport::shapesOf(*DocumentManager::instance().workingDatabase()),
              testsupport::shapesOfDrawing({testsupport::line(0, 0, 10, 0)}));
}

INSTANTIATE_TEST_SUITE_P(EachCommand, ClipboardCommandFailingAtItsEnd,
                         ::testing::Values("COPYCLIP", "CUTCLIP"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
