// U and UNDO give the drawing back exactly as it was before the commands they undo: every object's
// whole entity list, extended data included, is the same again after U as before the command, for
// every editing command, whether it moved, copied, erased or exploded.

#include "EditTestSupport.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/UndoLog.h"
#include "hostapp/session/EditorReactor.h"
#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "testing/ArmedFault.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using namespace cad;
using testsupport::fullDump;

class UndoTest : public testsupport::EditCommandTest {
protected:
    void SetUp() override {
        EditCommandTest::SetUp();
        testsupport::addRegApp(*db, "KQAPP");
        const ObjectId lineId = testsupport::addEntity(*db, testsupport::line(0, 0, 10, 0));
        testsupport::addEntity(*db, testsupport::circle(20, 0, 2));
        testsupport::addEntity(*db, testsupport::recordingPolyline({{0, 10}, {10, 10}, {10, 20}}));
        // Extended data must come back with the rest.
        ObjectPtr<Entity> tagged(lineId, OpenMode::ForWrite);
        ResBufPtr data(buildRbChain({{1001, std::string("KQAPP")}, {1000, std::string("tag")}}));
        ASSERT_EQ(tagged->setXData(data.get()), Status::Ok);
    }
};

struct UndoCase {
    const char* name;
    const char* script;
};

// Each editing command, changing the drawing.
constexpr UndoCase kEdits[] = {
    {"move", "MOVE\nW\n-5,-5\n30,30\n\n0,0\n5,5\n"},
    {"copy", "COPY\nW\n-5,-5\n30,30\n\n0,0\n0,30\n30,0\n\n"},
    {"rotate", "ROTATE\n10,0\n10,15\n\n0,0\n90\n"},
    {"scale", "SCALE\n20,2\n\n20,0\n2\n"},
    {"mirror keeping the source", "MIRROR\n20,2\n\n0,0\n0,10\nN\n"},
    {"mirror erasing the source", "MIRROR\n10,0\n10,15\n\n0,5\n10,5\nY\n"},
    {"erase", "ERASE\nW\n-5,-5\n30,30\n\n"},
    {"explode", "EXPLODE\n10,15\n\n"},
};

TEST_F(UndoTest, UAfterEachCommandRestoresTheDrawingExactly) {
    for (const UndoCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = fullDump(*db);
        ASSERT_EQ(run(c.script), "");
        ASSERT_NE(fullDump(*db), before);
        ASSERT_EQ(run("U\n"), "");
        EXPECT_EQ(fullDump(*db), before);
    }
}

// An allocation that fails inside a command (at each object open it makes in turn, until it
// completes) stops it with a message saying so, the drawing exactly as it was before it; one that
// fails where the host takes it (drawing what changed) leaves the command complete.
TEST_F(UndoTest, ACommandOutOfMemoryPartWaySaysSoAndLeavesTheDrawingAsItWas) {
    const std::string stopped = "could not be completed: there is not enough memory for it; the drawing "
                                "is left as it was";
    const std::vector<std::string> before = fullDump(*db);
    for (const UndoCase& c : kEdits)
        for (int open = 1;; ++open) {
            SCOPED_TRACE(std::string(c.name) + ", failing open " + std::to_string(open));
            std::string failure;
            bool failed = false;
            {
                const testsupport::ArmedFault fault(Database::allocationFault(), open);
                failure = run(c.script);
                failed = fault.failed();
            }
            if (failure.empty()) {
                ASSERT_EQ(run("U\n"), "");
                ASSERT_EQ(fullDump(*db), before);
                if (!failed)
                    break;
                continue;
            }
            // The answers after the line that failed are not typed.
            shared::InputQueue::instance().clear();
            EXPECT_NE(failure.find(stopped), std::string::npos) << failure;
            ASSERT_EQ(fullDump(*db), before);
        }
}

TEST_F(UndoTest, UndoTakesBackAsManyCommandsAsAskedNewestFirst) {
    const std::vector<std::string> before = fullDump(*db);
    ASSERT_EQ(run("MOVE\n20,2\n\n0,0\n5,0\n"), "");
    const std::vector<std::string> afterMove = fullDump(*db);
    ASSERT_EQ(run("ERASE\n10,0\n\nCOPY\n10,15\n\n0,0\n0,5\n\n"), "");
    shared::CommandLine::instance().clear();
    ASSERT_EQ(run("UNDO\n2\n"), "");
    EXPECT_EQ(fullDump(*db), afterMove);
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\nCOPY\nERASE"), std::string::npos);
    ASSERT_EQ(run("UNDO\n\n"), "");
    EXPECT_EQ(fullDump(*db), before);
}

TEST_F(UndoTest, NothingLeftToUndoIsSaidAndChangesNothing) {
    const std::vector<std::string> before = fullDump(*db);
    ASSERT_EQ(run("LIST\n20,2\n\n"), "");
    shared::CommandLine::instance().clear();
    ASSERT_EQ(run("U\nUNDO\n3\n"), "");
    EXPECT_EQ(fullDump(*db), before);
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\nEverything has been undone\nEnter the number of operations to undo <1>: "
              "\nEverything has been undone");
}

// What an editor reactor changes as it hears a command end is part of that command: U takes it
// back with the rest (a module rebuilding what a paste brought relies on it).
TEST_F(UndoTest, WhatAReactorChangesAtACommandsEndIsUndoneWithIt) {
    struct AddsALine : EditorReactor {
        Database* db = nullptr;
        void commandEnded(const std::string& name) override {
            if (name == "MOVE")
                testsupport::addEntity(*db, testsupport::line(0, 70, 10, 70));
        }
    } reactor;
    reactor.db = db;
    EditorEvents::instance().addReactor(&reactor);
    const std::vector<std::string> before = fullDump(*db);
    ASSERT_EQ(run("MOVE\n20,2\n\n0,0\n5,0\n"), "");
    EditorEvents::instance().removeReactor(&reactor);
    ASSERT_EQ(fullDump(*db).size(), before.size() + 1);
    ASSERT_EQ(run("U\n"), "");
    EXPECT_EQ(fullDump(*db), before);
}

// A reactor that runs out of memory as it hears a command end stops the command: what the command
// and the reactor changed is undone, and the host says the command could not be completed.
TEST_F(UndoTest, AReactorOutOfMemoryAtACommandsEndLeavesTheDrawingAsItWas) {
    struct AddsALineThenRunsOut : EditorReactor {
        Database* db = nullptr;
        void commandEnded(const std::string&) override {
            testsupport::addEntity(*db, testsupport::line(0, 70, 10, 70));
            throw std::bad_alloc();
        }
    } reactor;
    reactor.db = db;
    EditorEvents::instance().addReactor(&reactor);
    const std::vector<std::string> before = fullDump(*db);
    const std::string failure = run("MOVE\n20,2\n\n0,0\n5,0\n");
    EditorEvents::instance().removeReactor(&reactor);
    EXPECT_EQ(failure, "1: command \"MOVE\" could not be completed: there is not enough memory for it; the "
                       "drawing is left as it was");
    EXPECT_EQ(fullDump(*db), before);
}

// A command that unlocks a layer, changes entities on it and locks it again (as a save that swaps
// entities does) is undone whole: undoing files states back whatever the layer's lock is meanwhile.
TEST_F(UndoTest, UndoingIsNotStoppedByALockedLayer) {
    const ObjectId layer = testsupport::addLayer(*db, {.name = "LOCKED", .locked = true});
    auto* piece = testsupport::line(0, 50, 10, 50);
    piece->setLayer(layer);
    const ObjectId pieceId = testsupport::addEntity(*db, piece);
    const std::vector<std::string> before = fullDump(*db);
    const auto setLocked = [&](bool locked) {
        ObjectPtr<LayerTableRecord>(layer, OpenMode::ForWrite)->setIsLocked(locked);
    };
    UndoLog::beginCommand("SWAP");
    setLocked(false);
    ASSERT_EQ(ObjectPtr<Entity>(pieceId, OpenMode::ForWrite)->erase(), Status::Ok);
    auto* added = testsupport::line(0, 60, 10, 60);
    added->setLayer(layer);
    testsupport::addEntity(*db, added);
    setLocked(true);
    UndoLog::endCommand();
    std::string undone;
    EXPECT_EQ(db->undoLog().undoLast(undone), Status::Ok);
    EXPECT_EQ(undone, "SWAP");
    EXPECT_EQ(fullDump(*db), before);
}

} // namespace
