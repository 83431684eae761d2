// The tray workers: route picking and the classification of picked points, drawing that extends,
// splits or creates trays, self-touch vertices, conversion of lines and polylines, and copying a
// segment's settings.

#include "TrayFixture.h"

#include "entities/trays/cabletray/QJLineData.h"
#include "entities/trays/cabletray/TrayPathPicking.h"

#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"

#include "testing/ArmedFault.h"
#include "testing/Input.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "os/NumberText.h"
#include "shared/InputQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using testsupport::TrayDrawing;

class QJLineDataTest : public TrayDrawing {
protected:
    // Scripted input that a test left unread is cleared, so it cannot answer a later test's
    // prompts.
    ~QJLineDataTest() override { testsupport::clearInput(); }

    // The trays of the drawing as their vertex texts, in drawing order.
    std::vector<std::string> trays(int decimals = 2) {
        cad::ObjectIdArray ids;
        FSsget().Getxss("FCQJLINE", "", ids);
        std::vector<std::string> found;
        for (const cad::ObjectId id : ids) {
            ObjectPtr<FCQJLine> tray(id, OpenMode::ForRead);
            // Each entry is the vertex text followed by the number of segment records, which lets
            // a test see whether records stayed in step with the vertices.
            found.push_back(vertices(*tray, decimals) + " " + std::to_string(tray->segments.size()));
        }
        return found;
    }
    // Draws the route with a new record and erases every tray afterwards; the trays it left.
    std::vector<std::string> drawAndClear(const char* route, int decimals) {
        // The route script ends with an empty line (Enter), which finishes the picking.
        testsupport::feed(route);
        QJLineData record;
        record.m_layer = "0";
        record.draw();
        // m_id is set by draw() whether a tray was extended or created, so it must never stay null
        // for these routes.
        EXPECT_FALSE(record.m_id.isNull()) << route;
        std::vector<std::string> left = trays(decimals);
        // Every tray is erased after being read, so the next case starts from only the trays it
        // adds itself.
        cad::ObjectIdArray all;
        FSsget().Getxss("FCQJLINE", "", all);
        for (const cad::ObjectId id : all) {
            ObjectPtr<FCQJLine> tray(id, OpenMode::ForWrite);
            tray->erase();
        }
        return left;
    }
    // Counts polylines; the route preview that picking draws is one, so a count of zero shows the
    // preview was removed.
    std::size_t polylines() {
        cad::ObjectIdArray ids;
        FSsget().Getxss("LWPOLYLINE", "", ids);
        return ids.size();
    }
};

TEST_F(QJLineDataTest, PickedPointsAreClassifiedByTheTraysAroundThem) {
    // The points tested are the tray's start, its end, its inner vertex, a point 50 off its first
    // segment, and a point 150 off it.
    const cad::ObjectId t = addTray({{0, 0}, {1000, 0}, {1000, 1000}});
    struct Case {
        geom::Point3d point;
        int code;
    } cases[] = {{{0, 0, 0}, kTrayStart},
                 {{1000, 1000, 0}, kTrayEnd},
                 {{1000, 0, 0}, kTrayVertex},
                 {{500, 50, 0}, kTrayOnTray},
                 {{500, 150, 0}, kTrayNone}};
    for (const Case& c : cases) {
        cad::ObjectId id;
        EXPECT_EQ(ClassifyTrayPoint(c.point, id), c.code);
        // An id is returned for every point except the one that is not on any tray.
        EXPECT_EQ(id, c.code == kTrayNone ? cad::ObjectId() : t);
    }
    cad::Point3dArray points;
    std::vector<int> codes;
    cad::ObjectIdArray ids;
    // The route starts on the tray's end, and its two later points are away from any tray, so only
    // the first point carries the tray's id.
    testsupport::feed("1000,1000\n3000,1000\n3000,3000\n\n");
    ASSERT_TRUE(PickTrayPath(points, codes, ids));
    EXPECT_EQ(codes, (std::vector<int>{kTrayEnd, kTrayNone, kTrayNone}));
    EXPECT_EQ(ids.front(), t);
    EXPECT_EQ(polylines(), 0u); // the route shown while picking is gone
}

TEST_F(QJLineDataTest, PickingCancelledEarlyLeavesNothing) {
    // Cancelling at the first or second point fails the pick, and no preview is left behind in
    // either case.
    for (const char* script : {"*cancel*\n", "0,0\n*cancel*\n"}) {
        cad::Point3dArray points;
        std::vector<int> codes;
        cad::ObjectIdArray ids;
        testsupport::feed(script);
        EXPECT_FALSE(PickTrayPath(points, codes, ids)) << script;
        EXPECT_EQ(polylines(), 0u) << script;
    }
    // Escape after the second point ends the route as Enter does.
    cad::Point3dArray points;
    std::vector<int> codes;
    cad::ObjectIdArray ids;
    testsupport::feed("0,0\n1000,0\n*cancel*\n");
    EXPECT_TRUE(PickTrayPath(points, codes, ids));
    EXPECT_EQ(points.size(), 2u);
}

// The route shown while picking is reopened for each further point; when it cannot be, the picking
// ends and the route does not stay behind in the drawing.
TEST_F(QJLineDataTest, ARouteThatCannotBeReopenedIsNotLeftBehind) {
    // Two points are scripted; the source below runs only when the third point is asked for.
    testsupport::feed("0,0\n1000,0\n");
    // Asked for the third point: the next open for write, the route's, fails.
    cad::FaultCountdown& writeOpens = cad::Database::openFault(OpenMode::ForWrite);
    // The countdown is armed for the test's scope, but nothing fails until failAt is set from
    // inside the source.
    const testsupport::ArmedFault refused(writeOpens, 0);
    bool asked = false;
    shared::InputQueue::instance().setSource([&](shared::InputQueue&) {
        // std::exchange returns false only on the first call, so the source answers once and
        // reports no more input after that.
        if (std::exchange(asked, true))
            return false;
        // The next write open is the preview's reopen for the third point, so it is the one
        // refused.
        writeOpens.failAt(1);
        testsupport::feed("5000,5000\n");
        return true;
    });
    cad::Point3dArray points;
    std::vector<int> codes;
    cad::ObjectIdArray ids;
    EXPECT_FALSE(PickTrayPath(points, codes, ids));
    // The source is cleared before the checks, so a failing check cannot leave it set for later
    // tests.
    shared::InputQueue::instance().setSource({});
    EXPECT_TRUE(asked && refused.failed());
    EXPECT_EQ(polylines(), 0u);
}

TEST_F(QJLineDataTest, DrawingExtendsSplitsOrCreatesTrays) {
    struct Case {
        const char* name;
        const char* route;
        // Each entry is a tray's vertices and its record count, in drawing order; a tray that was
        // extended keeps its place, and a new tray comes last.
        std::vector<std::string> trays; // T (0,0)-(1000,0) and U (5000,-1000)-(5000,1000), after
    };
    const Case cases[] = {
        {"from T's end: T continues, the route's end on U changes nothing",
         "1000,0\n3000,0\n5000,1000\n\n",
         {"(0.00,0.00)(1000.00,0.00)(3000.00,0.00)(5000.00,1000.00) 3",
          "(5000.00,-1000.00)(5000.00,1000.00) 1"}},
        {"ending on T's start: T continues at its start, reversed",
         "-3000,500\n-2000,0\n0,0\n\n",
         {"(-3000.00,500.00)(-2000.00,0.00)(0.00,0.00)(1000.00,0.00) 3",
          "(5000.00,-1000.00)(5000.00,1000.00) 1"}},
        {"across U with a point on it, ending on U's side: U gains two vertices, a new tray",
         "3000,-500\n5000,0\n6000,0\n5000,500\n\n",
         {"(0.00,0.00)(1000.00,0.00) 1",
          "(5000.00,-1000.00)(5000.00,0.00)(5000.00,500.00)(5000.00,1000.00) 3",
          "(3000.00,-500.00)(5000.00,0.00)(6000.00,0.00)(5000.00,500.00) 3"}},
    };
    // T and U are added again for each case because drawAndClear erased every tray in the one
    // before.
    for (const Case& c : cases) {
        addTray({{0, 0}, {1000, 0}});
        addTray({{5000, -1000}, {5000, 1000}});
        EXPECT_EQ(drawAndClear(c.route, 2), c.trays) << c.name;
    }
}

// A route starting or ending near a tray's end, or a corner of it there, meets the tray at its end:
// the tray runs on to the route's point and never back. Within 0.001 the point is the end itself.
TEST_F(QJLineDataTest, ARouteNearATraysEndOrCornerMeetsItThereWithoutDoublingBack) {
    struct Case {
        const char* name;
        const char* route;
        // Four decimals are used so that a point moved 0.0005 would show, proving the tray's end
        // is used and not the picked point.
        std::vector<std::string> trays; // T (0,0)-(10000,0) and L (20000,0)-(30000,0)-(30000,5000), after
    };
    // L's text is the same in every case because none of the routes changes L.
    const std::string l = "(20000.0000,0.0000)(30000.0000,0.0000)(30000.0000,5000.0000) 2";
    const Case cases[] = {
        {"from T's end: T continues",
         "10000,0\n10000,-3000\n\n",
         {"(0.0000,0.0000)(10000.0000,0.0000)(10000.0000,-3000.0000) 2", l}},
        {"0.0005 past T's end: T continues from its end",
         "10000.0005,0\n10000,-3000\n\n",
         {"(0.0000,0.0000)(10000.0000,0.0000)(10000.0000,-3000.0000) 2", l}},
        {"0.0005 short of T's end: T continues from its end",
         "9999.9995,0\n10000,-3000\n\n",
         {"(0.0000,0.0000)(10000.0000,0.0000)(10000.0000,-3000.0000) 2", l}},
        {"100 past T's end: T runs on to the route's start",
         "10100,0\n10100,-3000\n\n",
         {"(0.0000,0.0000)(10000.0000,0.0000)(10100.0000,0.0000)(10100.0000,-3000.0000) 3", l}},
        {"100 short of T's end, on it: T is split, a new tray",
         "9900,0\n9900,-3000\n\n",
         {"(0.0000,0.0000)(9900.0000,0.0000)(10000.0000,0.0000) 2", l,
          "(9900.0000,0.0000)(9900.0000,-3000.0000) 1"}},
        {"ending 100 past T's end: T runs on to it, then along the route reversed",
         "10100,-3000\n10100,0\n\n",
         {"(0.0000,0.0000)(10000.0000,0.0000)(10100.0000,0.0000)(10100.0000,-3000.0000) 3", l}},
        {"from T's start: T continues at its start",
         "0,0\n0,-3000\n\n",
         {"(0.0000,-3000.0000)(0.0000,0.0000)(10000.0000,0.0000) 2", l}},
        {"0.0005 before T's start: T continues from its start",
         "-0.0005,0\n0,-3000\n\n",
         {"(0.0000,-3000.0000)(0.0000,0.0000)(10000.0000,0.0000) 2", l}},
        {"100 before T's start: T runs on to the route's start",
         "-100,0\n-100,-3000\n\n",
         {"(-100.0000,-3000.0000)(-100.0000,0.0000)(0.0000,0.0000)(10000.0000,0.0000) 3", l}},
        {"a corner 100 past T's end: T runs on to the corner, a new tray",
         "10100,-3000\n10100,0\n10100,3000\n\n",
         {"(0.0000,0.0000)(10000.0000,0.0000)(10100.0000,0.0000) 2", l,
          "(10100.0000,-3000.0000)(10100.0000,0.0000)(10100.0000,3000.0000) 2"}},
        {"outside L's corner: L stays, a new tray from the corner",
         "30050,-50\n30050,-3000\n\n",
         {"(0.0000,0.0000)(10000.0000,0.0000) 1", l,
          "(30000.0000,0.0000)(30050.0000,-50.0000)(30050.0000,-3000.0000) 2"}},
    };
    for (const Case& c : cases) {
        addTray({{0, 0}, {10000, 0}});
        addTray({{20000, 0}, {30000, 0}, {30000, 5000}});
        EXPECT_EQ(drawAndClear(c.route, 4), c.trays) << c.name;
    }
}

TEST_F(QJLineDataTest, ANewTrayIsFlaggedAndPutOnTheRecordsLayer) {
    // The layer must exist before the record names it.
    addLayer("KQ桥架");
    testsupport::feed("0,0\n1000,0\n\n");
    QJLineData record;
    record.m_layer = "KQ桥架";
    record.draw();
    ASSERT_FALSE(record.m_id.isNull());
    // The tray's extended data under kTrayXData is "1" on a newly made tray.
    EXPECT_EQ(CXData::GetXData(record.m_id, kTrayXData), "1");
    ObjectPtr<FCQJLine> tray(record.m_id, OpenMode::ForRead);
    EXPECT_EQ(tray->layer(), "KQ桥架");
}

TEST_F(QJLineDataTest, ATrayComingBackOntoItselfGetsAVertexAtTheFoot) {
    // The last segment runs down to (1000,40), which is 40 from the first segment's line, so it
    // counts as touching the tray's own start.
    const cad::ObjectId id = addTray({{0, 0}, {3000, 0}, {3000, 1000}, {1000, 1000}, {1000, 40}});
    QJLineData().changemyswline(id);
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForRead);
    // The foot (1000,0) becomes a new vertex splitting the first segment, and a record is added
    // for it, so there are 5 segments for 6 vertices.
    EXPECT_EQ(vertices(*tray),
              "(0.00,0.00)(1000.00,0.00)(3000.00,0.00)(3000.00,1000.00)(1000.00,1000.00)(1000.00,40.00)");
    EXPECT_EQ(tray->segments.size(), 5u);
}

TEST_F(QJLineDataTest, LinesAndPolylinesBecomeTraysOnTheirLayers) {
    const cad::ObjectId walls = addLayer("WALLS");
    auto* polyline = new cad::Polyline;
    // The first vertex has a bulge of 0.5, so the first segment is an arc; the tray must carry
    // that bulge into its first record.
    polyline->addVertexAt(0, {0, 0}, 0.5);
    polyline->addVertexAt(1, {1000, 0});
    polyline->addVertexAt(2, {1000, 1000});
    polyline->setLayer(walls);
    add(polyline);
    auto* line = new cad::Line({0, 5000, 0}, {2000, 5000, 0});
    line->setLayer(walls);
    add(line);
    // "C" chooses a crossing window; its corners (-100,-100) and (3000,6000) enclose both sources,
    // and Enter ends the selection.
    testsupport::feed("C\n-100,-100\n3000,6000\n\n");
    QJLineData record;
    record.pline2qj();
    // The polyline's tray comes first and has two segments; the line's tray has one. The polyline
    // source is removed from the drawing.
    EXPECT_EQ(trays(), (std::vector<std::string>{"(0.00,0.00)(1000.00,0.00)(1000.00,1000.00) 2",
                                                 "(0.00,5000.00)(2000.00,5000.00) 1"}));
    EXPECT_EQ(polylines(), 0u);
    cad::ObjectIdArray ids;
    FSsget().Getxss("FCQJLINE", "", ids);
    ObjectPtr<FCQJLine> tray(ids.front(), OpenMode::ForRead);
    EXPECT_EQ(tray->layer(), "WALLS");
    EXPECT_EQ(tray->segments[0].bulge, 0.5);
    EXPECT_EQ(CXData::GetXData(ids.front(), kTrayXData), "1");
}

// A tray that cannot be appended is deleted, not leaked, and its source stays.
TEST_F(QJLineDataTest, ASourceWhoseTrayCannotBeAppendedStays) {
    // Only one source is in the window, a line.
    add(new cad::Line({0, 0, 0}, {2000, 0, 0}));
    testsupport::feed("C\n-100,-100\n3000,100\n\n");
    QJLineData record;
    // Objects alive before converting are counted, so that a tray built but never appended shows
    // up as an extra one.
    const std::size_t objectsBefore = cad::DbObject::liveCount();
    {
        const testsupport::ArmedFault refused(cad::BlockTableRecord::appendFault(), 1);
        record.pline2qj();
        EXPECT_TRUE(refused.failed());
    }
    // The count is unchanged once the fault's scope has ended, so the refused tray was deleted; no
    // id is recorded, and the line remains.
    EXPECT_EQ(cad::DbObject::liveCount(), objectsBefore);
    EXPECT_TRUE(record.m_id.isNull());
    EXPECT_TRUE(trays().empty());
    cad::ObjectIdArray lines;
    FSsget().Getxss("LINE", "", lines);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(QJLineDataTest, CopyingSettingsWithoutASourceAppliesTheDefaults) {
    // The records are filled before the settings file is written, so the first record keeps the
    // width 300 it got at that point.
    FCQJLine* target = makeTray({{0, 0}, {1000, 0}, {1000, 1000}});
    target->segments[1].QJWEIGHT = 800;
    target->segments[1].bulge = 0.3;
    const cad::ObjectId id = add(target);
    testsupport::writeBytes(settingsFile(), "[QJLINE]\nQJWEIGHT=150\n");
    // The first cancel skips choosing a source, the point picks the target on its second segment,
    // and the last cancel ends the command.
    testsupport::feed("*cancel*\n1000,500\n*cancel*\n");
    QJLineData().qj2qj();
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForRead);
    // Only the picked segment takes the settings file's width; its bulge is geometry and keeps
    // 0.3, and the other segment is untouched.
    EXPECT_EQ(tray->segments[1].QJWEIGHT, 150);
    EXPECT_EQ(tray->segments[1].bulge, 0.3);
    EXPECT_EQ(tray->segments[0].QJWEIGHT, 300);
}

} // namespace
