// Zooming through the ZOOM command, run with its answers as a program runs it, or answered from
// the script: a window fits the screen's 16:9 aspect, extents fit the drawing, and the prompts of
// answers given by the program are not printed while CMDECHO is 0.

#include "EditorTestSupport.h"
#include "testing/Drawing.h"

#include "cad/Vocabulary.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/editor/ViewZoom.h"
#include "shared/ScriptParser.h"
#include "testing/Input.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::feed;

// Each test gets a new current document, so the zoom history and view start fresh.
class ZoomTest : public testsupport::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        db = DocumentManager::instance().newDocument()->database();
    }

    void setCmdecho(short value) {
        ResBufPtr rb(buildRbChain({{RTSHORT, value}}));
        ASSERT_EQ(SysVarTable::instance().setVar("CMDECHO", rb.get()), RTNORM);
    }

    // Only the center and height are checked, each to within 1e-9.
    void expectView(geom::Point2d center, double height) {
        const ViewState view = DocumentViews::instance().currentView();
        EXPECT_NEAR(view.center.x, center.x, 1e-9);
        EXPECT_NEAR(view.center.y, center.y, 1e-9);
        EXPECT_NEAR(view.height, height, 1e-9);
    }

    Database* db = nullptr;
};

// The answers are linked after the "ZOOM" node. With no answers, the command reads its answers
// from the queue that feed() fills.
ResBufPtr zoomWith(std::initializer_list<RbItem> answers) {
    ResBufPtr chain(buildRbChain({{RTSTR, std::string("ZOOM")}}));
    if (answers.size() > 0)
        chain->rbnext = buildRbChain(answers);
    return chain;
}

// The window from (0,0) to (32,9) is 32 wide, and a 16:9 screen needs a height of 32*9/16 = 18,
// centered at (16,4.5). The reversed corners (2,10) and (0,0) give a width of 2, which would need
// only 1.125 of height, so the height of 10 decides. With CMDECHO back at 1, both prompts are
// printed.
TEST_F(ZoomTest, AWindowByTheProgramFitsTheScreenQuietlyWhileCmdechoIsOff) {
    setCmdecho(0);
    ResBufPtr wide =
        zoomWith({{RT3DPOINT, std::array<double, 3>{0, 0, 0}}, {RT3DPOINT, std::array<double, 3>{32, 9, 0}}});
    ASSERT_EQ(Editor::instance().runCommand(wide.get()), RTNORM);
    // 32 wide on a 16:9 screen needs a view 18 high.
    expectView({16, 4.5}, 18);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "");

    setCmdecho(1);
    ResBufPtr tall =
        zoomWith({{RTPOINT, std::array<double, 3>{2, 10, 0}}, {RTPOINT, std::array<double, 3>{0, 0, 0}}});
    ASSERT_EQ(Editor::instance().runCommand(tall.get()), RTNORM);
    expectView({1, 5}, 10);
    EXPECT_EQ(
        shared::CommandLine::instance().transcript(),
        "\nSpecify corner of window or [Extents/Previous/Window] <real time>: \nSpecify opposite corner: ");
}

// The line spans x 0 to 10 and the circle x 18 to 22, so the extents are 22 wide and 4 high. They
// are centered at (11,0), and the view must be 22*9/16 = 12.375 high. The same answerless chain
// runs twice, with each run reading its answers from the fed input.
TEST_F(ZoomTest, ExtentsAndWindowAnsweredFromTheScript) {
    testsupport::addEntity(*db, new Line({0, 0, 0}, {10, 0, 0}));
    testsupport::addEntity(*db, new Circle({20, 0, 0}, 2));
    ResBufPtr zoom = zoomWith({});
    feed("e\n");
    ASSERT_EQ(Editor::instance().runCommand(zoom.get()), RTNORM);
    expectView({11, 0}, 22 * 9.0 / 16);

    feed("W\n0,0\n16,9\n");
    ASSERT_EQ(Editor::instance().runCommand(zoom.get()), RTNORM);
    expectView({8, 4.5}, 9);
}

// The program's "A" is the whole answer, so the fed line stays in the queue and getString reads it
// afterwards.
TEST_F(ZoomTest, AllFromAProgramShowsTheWholeDrawingWithoutAskingAgain) {
    testsupport::addEntity(*db, new Line({0, 0, 0}, {10, 0, 0}));
    testsupport::addEntity(*db, new Circle({20, 0, 0}, 2));
    ResBufPtr all = zoomWith({{RTSTR, std::string("A")}});
    feed("left for the next prompt\n");
    ASSERT_EQ(Editor::instance().runCommand(all.get()), RTNORM);
    expectView({11, 0}, 22 * 9.0 / 16);
    std::string next;
    ASSERT_EQ(Editor::instance().getString(true, "", next), RTNORM);
    EXPECT_EQ(next, "left for the next prompt");
}

// The earlier window has no bearing: with no entities, the extents zoom gives a view centered at
// (6,4.5) and 9 high.
TEST_F(ZoomTest, ExtentsOfAnEmptyDrawingShowItsLimits) {
    ASSERT_EQ(zoomWindow({100, 100, 0}, {200, 150, 0}), Status::Ok);
    ASSERT_EQ(zoomExtents(), Status::Ok);
    expectView({6, 4.5}, 9);
}

// With no history, P prints its message and the command still returns RTNORM. takeTranscript
// clears the transcript after the check.
TEST_F(ZoomTest, PreviousGoesBackOneZoomAtATime) {
    ResBufPtr previous = zoomWith({{RTSTR, std::string("P")}});
    ASSERT_EQ(Editor::instance().runCommand(previous.get()), RTNORM);
    EXPECT_EQ(
        shared::CommandLine::instance().takeTranscript(),
        "\nSpecify corner of window or [Extents/Previous/Window] <real time>: \nNo previous view saved.");
    ASSERT_EQ(zoomWindow({0, 0, 0}, {16, 9, 0}), Status::Ok);
    ASSERT_EQ(zoomWindow({0, 0, 0}, {32, 18, 0}), Status::Ok);
    for (int more = 0; more < 10; ++more)
        ASSERT_EQ(zoomExtents(), Status::Ok);
    // Ten views are kept: the larger window and nine times the extents; the first window's view
    // and the one before it are gone.
    for (int back = 0; back < 9; ++back) {
        ASSERT_EQ(Editor::instance().runCommand(previous.get()), RTNORM);
        expectView({6, 4.5}, 9);
    }
    // The tenth step back reaches the 32 by 18 window's view: centered at (16,9) and 18 high.
    ASSERT_EQ(Editor::instance().runCommand(previous.get()), RTNORM);
    expectView({16, 9}, 18);
    EXPECT_EQ(zoomPrevious(), Status::NotApplicable);
    expectView({16, 9}, 18);
    DocumentManager::instance().closeDocument(DocumentManager::instance().currentDocument());
    EXPECT_EQ(zoomPrevious(), Status::NoDatabase);
}

// A UCS at (100,50) with the world's axes turns the corners (0,0) and (16,9) into world points
// (100,50) and (116,59). The view is centered at (108,54.5) and 9 high.
TEST_F(ZoomTest, WindowCornersAreInUserCoordinates) {
    ASSERT_EQ(DocumentViews::instance().setCurrentUcs({100, 50, 0}, {1, 0, 0}, {0, 1, 0}), Status::Ok);
    ASSERT_EQ(zoomWindow({0, 0, 0}, {16, 9, 0}), Status::Ok);
    expectView({108, 54.5}, 9);
}

// Coincident corners, an unknown command name and a first node that is not text are each refused
// before any view changes.
TEST_F(ZoomTest, WhatCannotZoomLeavesTheViewAlone) {
    const ViewState before = DocumentViews::instance().currentView();
    EXPECT_EQ(zoomWindow({5, 5, 0}, {5, 5, 0}), Status::InvalidInput);
    ResBufPtr unknown(buildRbChain({{RTSTR, std::string("NOSUCHCOMMAND")}}));
    EXPECT_EQ(Editor::instance().runCommand(unknown.get()), RTERROR);
    ResBufPtr notText(buildRbChain({{RTREAL, 1.0}}));
    EXPECT_EQ(Editor::instance().runCommand(notText.get()), RTERROR);
    // Enter at the first prompt: no zoom; the program's answers the command did not take are dropped.
    ResBufPtr enter = zoomWith({{RTSTR, std::string("")}, {RTSTR, std::string("left over")}});
    EXPECT_EQ(Editor::instance().runCommand(enter.get()), RTNORM);
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
    const ViewState after = DocumentViews::instance().currentView();
    EXPECT_EQ(after.center, before.center);
    EXPECT_EQ(after.height, before.height);

    DocumentManager::instance().closeDocument(DocumentManager::instance().currentDocument());
    EXPECT_EQ(zoomWindow({0, 0, 0}, {1, 1, 0}), Status::NoDatabase);
    EXPECT_EQ(zoomExtents(), Status::NoDatabase);
}

} // namespace
