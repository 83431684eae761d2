// KQT: zooming through the ZOOM command and by setting the view, and the corners of the current
// view.

#include "toolkit/KQT.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/SysVarTable.h"
#include "testing/GeomMatchers.h"
#include "testing/HostTest.h"
#include "toolkit/CSysVar.h"

namespace {

using cad::DocumentViews;
using cad::ViewState;
using geom::Point3d;
using testsupport::IsNear;

class KQTView : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        cad::SysVarTable::instance().resetToDefaults();
        db = cad::DocumentManager::instance().newDocument()->database();
    }
    void TearDown() override {
        HostTest::TearDown();
        cad::SysVarTable::instance().resetToDefaults();
    }

    static int cmdecho() {
        int value = -1;
        CSysVar::Get("CMDECHO", value);
        return value;
    }

    static void expectView(geom::Point2d center, double height) {
        const ViewState view = DocumentViews::instance().currentView();
        EXPECT_NEAR(view.center.x, center.x, 1e-9);
        EXPECT_NEAR(view.center.y, center.y, 1e-9);
        EXPECT_NEAR(view.height, height, 1e-9);
    }

    cad::ObjectId addLine(Point3d from, Point3d to) {
        cad::ObjectPtr<cad::BlockTableRecord> modelSpace(db->modelSpaceId(), cad::OpenMode::ForWrite);
        auto* line = new cad::Line(from, to);
        cad::ObjectId id;
        modelSpace->appendEntity(line, id);
        line->close();
        return id;
    }

    cad::ObjectId emptyReference() {
        cad::ObjectId block;
        {
            cad::ObjectPtr<cad::BlockTable> blocks(db->blockTableId(), cad::OpenMode::ForWrite);
            auto* record = new cad::BlockTableRecord;
            record->setName("Empty");
            if (blocks->add(record, block) == cad::Status::Ok)
                record->close();
            else
                delete record;
            blocks->getAt("Empty", block);
        }
        cad::ObjectPtr<cad::BlockTableRecord> modelSpace(db->modelSpaceId(), cad::OpenMode::ForWrite);
        auto* reference = new cad::BlockReference({}, block);
        cad::ObjectId id;
        modelSpace->appendEntity(reference, id);
        reference->close();
        return id;
    }

    cad::Database* db = nullptr;
};

TEST_F(KQTView, ZoomByCommandRunsZoomQuietlyAndLeavesCmdechoOn) {
    ASSERT_EQ(CSysVar::SetVar("CMDECHO", 0), 1);
    cad::Editor::instance().clearCommandsFromCode();
    KQT::Zoom(Point3d{0, 0, 0}, Point3d{32, 9, 0}, 1, true);
    // ZOOM ran from code with CMDECHO switched off, and CMDECHO is back on.
    ASSERT_EQ(cad::Editor::instance().commandsFromCode().size(), 1u);
    EXPECT_EQ(cad::Editor::instance().commandsFromCode().front().name, "ZOOM");
    EXPECT_EQ(cad::Editor::instance().commandsFromCode().front().cmdecho, 0);
    EXPECT_EQ(cad::Editor::instance().commandsFromCode().front().answers.size(), 2u);
    // 32 wide on the 16:9 screen needs a view 18 high.
    expectView({16, 4.5}, 18);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "");
    EXPECT_EQ(cmdecho(), 1);

    // The factor scales the box about its centre.
    KQT::Zoom(Point3d{0, 0, 0}, Point3d{16, 9, 0}, 2, true);
    expectView({8, 4.5}, 18);
}

TEST_F(KQTView, ZoomToEntitiesUsesTheirExtentsAndDoesNothingWithoutThem) {
    const cad::ObjectId line = addLine({10, 10, 0}, {26, 19, 0});
    KQT::Zoom(line, 1, true);
    expectView({18, 14.5}, 9);

    ASSERT_EQ(CSysVar::SetVar("CMDECHO", 0), 1);
    // An entity that opens but has no extents (a reference of an empty block) gives no box: its
    // empty box must not be taken for corners at the ends of the number range.
    KQT::Zoom(emptyReference(), 1, true);
    KQT::Zoom(emptyReference(), 1, false);
    KQT::Zoom(cad::ObjectId(), 1, true);
    KQT::Zoom(cad::ObjectIdArray{}, 1, true);
    KQT::Zoom(cad::ObjectIdArray{cad::ObjectId()}, 1, false);
    expectView({18, 14.5}, 9);
    EXPECT_EQ(cmdecho(), 0);

    const cad::ObjectId other = addLine({0, 0, 0}, {2, 1, 0});
    KQT::Zoom(cad::ObjectIdArray{line, other}, 1, false);
    expectView({13, 9.5}, 19);
}

TEST_F(KQTView, ZoomBySettingTheViewKeepsTheViewsSettings) {
    ViewState current = DocumentViews::instance().currentView();
    current.twist = 0.3;
    current.lensLength = 80;
    current.frontClip = 2;
    current.backClip = -3;
    current.mode = 1 | 2 | 4 | 8 | 16;
    ASSERT_EQ(DocumentViews::instance().setCurrentView(current), cad::Status::Ok);
    KQT::Zoom(Point3d{0, 0, 0}, Point3d{16, 9, 0}, 1, false);
    const ViewState view = DocumentViews::instance().currentView();
    EXPECT_NEAR(view.center.x, 8, 1e-9);
    EXPECT_NEAR(view.center.y, 4.5, 1e-9);
    EXPECT_NEAR(view.height, 9, 1e-9);
    EXPECT_NEAR(view.twist, 0.3, 1e-9);
    EXPECT_EQ(view.lensLength, 80);
    EXPECT_EQ(view.frontClip, 2);
    EXPECT_EQ(view.backClip, -3);
    EXPECT_EQ(view.mode, 1 | 2 | 4 | 16);

    // A box twice as wide as the screen's shape allows: the view grows to show its width.
    KQT::Zoom(Point3d{0, 0, 0}, Point3d{32, 9, 0}, 0.5, false);
    expectView({16, 4.5}, 9);
}

TEST_F(KQTView, APaperSpaceViewTakesNoClipping) {
    ViewState current = DocumentViews::instance().currentView();
    current.frontClip = 2;
    current.backClip = -3;
    ASSERT_EQ(DocumentViews::instance().setCurrentView(current), cad::Status::Ok);
    ASSERT_EQ(CSysVar::SetVar("TILEMODE", 0), 1);
    ASSERT_EQ(CSysVar::SetVar("CVPORT", 1), 1);
    KQT::Zoom(Point3d{0, 0, 0}, Point3d{16, 9, 0}, 1, false);
    EXPECT_EQ(DocumentViews::instance().currentView().frontClip, 0);
    EXPECT_EQ(DocumentViews::instance().currentView().backClip, 0);
}

// The variables give the view's direction and target in user coordinates. Taken as world values, a
// moved user system would tilt the view towards its origin and move the target off the drawing.
TEST_F(KQTView, ZoomBySettingTheViewUnderAMovedUserSystemKeepsThePlanView) {
    ASSERT_EQ(DocumentViews::instance().setCurrentUcs({100, 50, 0}, {1, 0, 0}, {0, 1, 0}), cad::Status::Ok);
    KQT::Zoom(Point3d{0, 0, 0}, Point3d{16, 9, 0}, 1, false);
    const ViewState view = DocumentViews::instance().currentView();
    EXPECT_THAT(view.direction, IsNear(geom::Vector3d::kZAxis));
    EXPECT_EQ(view.target, Point3d::kOrigin);
    expectView({8, 4.5}, 9);
}

TEST_F(KQTView, CurrentViewCornersInDisplayCoordinates) {
    Point3d lowerLeft, upperRight;
    // The new drawing's view: centre (6, 4.5), 9 high on a 16:9 screen.
    KQT::GetCurrentView(lowerLeft, upperRight);
    EXPECT_EQ(lowerLeft, (Point3d{-2, 0, 0}));
    EXPECT_EQ(upperRight, (Point3d{14, 9, 0}));
    // The centre is read in user coordinates and taken to the display: a moved user system
    // changes nothing.
    ASSERT_EQ(DocumentViews::instance().setCurrentUcs({100, 50, 0}, {1, 0, 0}, {0, 1, 0}), cad::Status::Ok);
    KQT::GetCurrentView(lowerLeft, upperRight);
    EXPECT_THAT(lowerLeft, IsNear({-2, 0, 0}));
    EXPECT_THAT(upperRight, IsNear({14, 9, 0}));

    const ViewState fresh = KQT::GetCurrentView();
    EXPECT_EQ(fresh.height, ViewState{}.height);
    EXPECT_EQ(fresh.direction, geom::Vector3d::kZAxis);
    EXPECT_EQ(KQT::Vector2pt({1, 2, 3}), (Point3d{1, 2, 3}));
    EXPECT_EQ(KQT::pt2Vector({1, 2, 3}), (geom::Vector3d{1, 2, 3}));
}

} // namespace
