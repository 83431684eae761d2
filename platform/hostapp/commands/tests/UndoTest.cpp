// U and UNDO give the drawing back exactly as it was before the commands they undo: every object's
// whole entity list, extended data included, is the same again after U as before the command, for
// every editing command, whether it moved, copied, erased or exploded. A command that runs out of
// memory anywhere (opening an object, measuring or drawing an entity) says so and is undone.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/UndoLog.h"
#include "cad/entities/BlockReference.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/EditorReactor.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"
#include "shared/InputQueue.h"
#include "testing/ArmedFault.h"
#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <new>
#include <ostream>
#include <tuple>

namespace {

using namespace cad;
using testsupport::fullDump;
using testsupport::IsNear;

// A line with extended data, a circle, a module's polyline, and an array of references to a block,
// whose extents and graphics are its block's drawn (2 x 2 cells from 22,22 to 25,24.8).
void buildDrawing(Database& db) {
    testsupport::addRegApp(db, "KQAPP");
    const ObjectId lineId = testsupport::addEntity(db, testsupport::line(0, 0, 10, 0));
    testsupport::addEntity(db, testsupport::circle(20, 0, 2));
    testsupport::addEntity(db, testsupport::recordingPolyline({{0, 10}, {10, 10}, {10, 20}}));
    // Extended data must come back with the rest.
    ObjectPtr<Entity> tagged(lineId, OpenMode::ForWrite);
    ResBufPtr data(buildRbChain({{1001, std::string("KQAPP")}, {1000, std::string("tag")}}));
    ASSERT_EQ(tagged->setXData(data.get()), Status::Ok);
    tagged.close();
    const ObjectId cell = testsupport::addBlock(
        db, "CELL", {testsupport::line(0, 0, 1, 0), testsupport::circle(0.5, 0.5, 0.3)});
    auto* cells = new BlockReference({22, 22, 0}, cell);
    ASSERT_EQ(cells->setArray({.columns = 2, .rows = 2, .columnSpacing = 2, .rowSpacing = 2}), Status::Ok);
    testsupport::addEntity(db, cells);
}

class UndoTest : public testsupport::EditCommandTest {
protected:
    void SetUp() override {
        EditCommandTest::SetUp();
        buildDrawing(*db);
    }
};

struct UndoCase {
    const char* name;
    const char* script;
    // What gives the host back as it was once the command has completed.
    const char* takeBack = "U\n";
};

void PrintTo(const UndoCase& command, std::ostream* out) {
    *out << command.name;
}

// Each editing command, changing the drawing, and a grip edit, undone as a command is.
constexpr UndoCase kEdits[] = {
    {"move", "MOVE\nW\n-5,-5\n30,30\n\n0,0\n5,5\n"},
    {"copy", "COPY\nW\n-5,-5\n30,30\n\n0,0\n0,30\n30,0\n\n"},
    {"rotate", "ROTATE\n10,0\n10,15\n\n0,0\n90\n"},
    {"scale", "SCALE\n20,2\n\n20,0\n2\n"},
    {"mirror keeping the source", "MIRROR\n20,2\n\n0,0\n0,10\nN\n"},
    {"mirror erasing the source", "MIRROR\n10,0\n10,15\n\n0,5\n10,5\nY\n"},
    {"erase", "ERASE\nW\n-5,-5\n30,30\n\n"},
    {"explode", "EXPLODE\n10,15\n\n"},
    {"grip edit", "(grip #17 1 5,5)\n"},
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

// Commands that draw the drawing without changing it: PLOT writing its sheet over an older one;
// DXFIN, OPEN and "(open)" reading the drawing written of this one (DXFOUT, a copy saved), each
// drawn as it opens (and closed again).
constexpr UndoCase kDrawingCommands[] = {
    {"plot",
     "PLOT\nY\nModel\nPDF\n\n\nLandscape\nN\nWindow\n-5,-5\n30,30\nFit\nCenter\nN\nN\nN\nY\nsheet\nN\nY\n",
     ""},
    {"dxfin", "DXFIN\nplan\n", "(close)\n"},
    {"open", "OPEN\nplan.dwg\n", "(close)\n"},
    {"open directive", "(open \"plan.dwg\")\n", "(close)\n"},
};

std::vector<UndoCase> commandsRunningShort() {
    std::vector<UndoCase> commands(std::begin(kEdits), std::end(kEdits));
    commands.insert(commands.end(), std::begin(kDrawingCommands), std::end(kDrawingCommands));
    return commands;
}

// Where an allocation fails inside a command: opening an object, measuring an entity (its extents,
// as a selection and the spatial index ask them) or drawing one (its world draw, as the display
// update, a plot and a pick record it).
struct FaultPoint {
    const char* name;
    FaultCountdown& (*fault)();
};

void PrintTo(const FaultPoint& point, std::ostream* out) {
    *out << point.name;
}

constexpr FaultPoint kFaultPoints[] = {
    {"opening an object", &Database::allocationFault},
    {"measuring an entity", &GraphicsRecorder::measureFault},
    {"drawing an entity", &GraphicsRecorder::drawFault},
};

class OutOfMemoryTest : public UndoTest,
                        public ::testing::WithParamInterface<std::tuple<UndoCase, FaultPoint>> {
protected:
    void SetUp() override {
        UndoTest::SetUp();
        shared::HostSettings::instance().setOutputFolder(folder.path());
        ASSERT_EQ(run("DXFOUT\nplan\n"), "");
        ASSERT_EQ(db->saveAs(folder / "plan.dwg", true), Status::Ok);
    }

    testsupport::TempFolder folder;
};

// The allocation fails at each such step of the command in turn, until the command completes: each
// time the command stops with a message saying so, every drawing as it was, no drawing opened and
// no sheet written over the old one. Running short leaves nothing behind: the command completed at
// last does what it does in a drawing where memory never ran short, and the array measures whole.
TEST_P(OutOfMemoryTest, ACommandRunningShortSaysSoAndLeavesTheDrawingAsItWas) {
    const auto& [command, point] = GetParam();
    const std::string stopped = "could not be completed: there is not enough memory for it; the drawing "
                                "is left as it was";
    const std::string oldSheet = "an older sheet";
    const std::string sheet = folder / "sheet.pdf";
    const std::vector<std::string> before = fullDump(*db);
    const std::size_t drawings = DocumentManager::instance().documents().size();
    std::vector<std::string> done;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("failing step " + std::to_string(step));
        testsupport::writeBytes(sheet, oldSheet);
        std::string failure;
        bool failed = false;
        {
            const testsupport::ArmedFault fault(point.fault(), step);
            failure = run(command.script);
            failed = fault.failed();
        }
        if (!failed) {
            ASSERT_EQ(failure, "");
            done = testsupport::shapesOf(*db);
            ASSERT_EQ(run(command.takeBack), "");
            ASSERT_EQ(fullDump(*db), before);
            break;
        }
        // The answers after the line that failed are not typed.
        shared::InputQueue::instance().clear();
        EXPECT_NE(failure.find(stopped), std::string::npos) << failure;
        ASSERT_EQ(fullDump(*db), before);
        EXPECT_EQ(DocumentManager::instance().documents().size(), drawings);
        EXPECT_EQ(testsupport::readBytes(sheet), oldSheet);
    }
    geom::Extents3d cells;
    {
        const std::vector<ObjectId> ids =
            ObjectPtr<BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds();
        ObjectPtr<Entity> array(ids.back(), OpenMode::ForRead);
        ASSERT_EQ(array->getGeomExtents(cells), Status::Ok);
    }
    EXPECT_THAT(cells.minPoint, IsNear({22, 22, 0}));
    EXPECT_THAT(cells.maxPoint, IsNear({25, 24.8, 0}));
    Database* untouched = DocumentManager::instance().newDocument()->database();
    buildDrawing(*untouched);
    ASSERT_EQ(run(command.script), "");
    EXPECT_EQ(testsupport::shapesOf(*untouched), done);
}

std::string caseName(const ::testing::TestParamInfo<OutOfMemoryTest::ParamType>& info) {
    std::string name = std::string(std::get<0>(info.param).name) + " " + std::get<1>(info.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachCommandAndStep, OutOfMemoryTest,
                         ::testing::Combine(::testing::ValuesIn(commandsRunningShort()),
                                            ::testing::ValuesIn(kFaultPoints)),
                         caseName);

// A grip edit stretching two entities that share the grip dragged runs out of memory opening the
// second after it has stretched the first: it says so, the first is back as it was, and U then takes
// back the command before it, nothing else.
TEST_F(UndoTest, AGripEditRunningShortAfterStretchingOneEntityIsUndoneWhole) {
    // The polyline's last vertex (its grip 2) ends a line too: with the line selected, dragging that
    // grip stretches the polyline, then the line.
    const ObjectId polyline =
        ObjectPtr<BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds()[2];
    const ObjectId joined = testsupport::addEntity(*db, testsupport::line(10, 20, 20, 20));
    const std::string grip = "(grip #" + polyline.handle().text() + " 2 5,5)\n";
    const std::vector<std::string> beforeMove = fullDump(*db);
    ASSERT_EQ(run("MOVE\n20,2\n\n0,0\n5,0\n"), "");
    const std::vector<std::string> before = fullDump(*db);
    // The allocation fails at each step in turn, up to the first after the polyline has moved: the
    // opening of the line.
    for (int step = 1;; ++step) {
        SCOPED_TRACE("failing step " + std::to_string(step));
        RecordingPolyline::calls().clear();
        SelectionSets::instance().setPickFirst({joined});
        std::string failure;
        {
            const testsupport::ArmedFault fault(Database::allocationFault(), step);
            failure = run(grip);
            ASSERT_TRUE(fault.failed()) << "the grip edit completed";
        }
        EXPECT_NE(failure.find("could not be completed: there is not enough memory for it; the drawing is "
                               "left as it was"),
                  std::string::npos)
            << failure;
        ASSERT_EQ(fullDump(*db), before);
        const std::vector<std::string>& calls = RecordingPolyline::calls();
        if (std::ranges::find(calls, "moveGripPointsAt") != calls.end())
            break;
    }
    ASSERT_EQ(run("U\n"), "");
    EXPECT_EQ(fullDump(*db), beforeMove);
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
