// Editing a cable tray: grips and their moves, merging trays whose ends meet, snaps, vertex and
// record operations with their preconditions, and the transformed copy.

#include "TrayFixture.h"

#include "entities/trays/cabletray/FCQJLine.h"

#include "cad/ObjectPtr.h"
#include "geom/Matrix3d.h"
#include "os/NumberText.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using testsupport::IsNear;
using testsupport::TrayDrawing;

// Adds nothing to TrayDrawing; the tests use its makeTray, addTray, add and vertices.
class FCQJLineEditTest : public TrayDrawing {};

// Prints x and y with one decimal and drops z, e.g. (1500,0,0) gives "(1500.0,0.0)", so compared
// points differ only in the plane.
std::string at(const geom::Point3d& p) {
    return "(" + os::formatFixed(p.x, 1) + "," + os::formatFixed(p.y, 1) + ")";
}

// Lists each record's width rounded to a whole number, each followed by ";", in record order:
// widths 300 and 600 give "300;600;", and no records give "".
std::string widths(const FCQJLine& tray) {
    std::string text;
    for (const FCQJLineCfg& r : tray.segments)
        text += os::formatFixed(r.QJWEIGHT, 0) + ";";
    return text;
}

TEST_F(FCQJLineEditTest, GripsAreVerticesStretchMiddlesArcMiddlesThenTexts) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {3000, 0}, {3000, 3000}}));
    tray->segments[1].bulge = 1;
    std::vector<geom::Point3d> grips;
    tray->getGripPoints(grips);
    std::vector<std::string> seen;
    for (const geom::Point3d& p : grips)
        seen.push_back(at(p));
    // Vertices alternate with chord middles, (3000,1500) being the arc segment's chord middle; its
    // arc middle (4500,1500) comes after all of them, 1500 off the chord because bulge 1 makes a
    // half circle of radius 1500.
    EXPECT_EQ(seen, (std::vector<std::string>{"(0.0,0.0)", "(1500.0,0.0)", "(3000.0,0.0)", "(3000.0,1500.0)",
                                              "(3000.0,3000.0)", "(4500.0,1500.0)"}));
    // With automatic texts off, the texts that fit follow: head and tail of each straight segment.
    tray->isautotext = false;
    grips.clear();
    tray->getGripPoints(grips);
    EXPECT_EQ(grips.size(), 6u + 4u);
    // grips[6], the first after the six shape grips, is a text grip at (100,105), the head-text
    // spot the display test gives a 3000 stretch of width 300.
    EXPECT_EQ(at(grips[6]), "(100.0,105.0)");
}

TEST_F(FCQJLineEditTest, TheNearestSegment) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}, {2000, 2000}}));
    // (2000,1000) is shared by segments 2 and 3 and must give 2, so a tie goes to the lower index;
    // (-50,-50) and (2100,2500) lie past the ends and give the first and last segment.
    const struct {
        geom::Point3d point;
        int segment;
    } cases[] = {{{1500, 1100, 0}, 2},
                 {{2000, 1000, 0}, 2},
                 {{-50, -50, 0}, 0},
                 {{500, 10, 0}, 0},
                 {{2100, 2500, 0}, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(tray->GetCfgNUM(c.point), c.segment) << at(c.point);
    // A tray with no vertices answers 0 rather than failing.
    FCQJLine empty;
    EXPECT_EQ(empty.GetCfgNUM({0, 0, 0}), 0);
}

TEST_F(FCQJLineEditTest, DeletingAVertexRemovesTheStretchThatStartsThere) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}}));
    for (int k = 0; k < 3; ++k)
        tray->segments[static_cast<std::size_t>(k)].QJWEIGHT = 100 * (k + 1);
    // Vertex 1 of four goes together with record 1, width 200: widths 100;200;300 become 100;300,
    // leaving three vertices and two records.
    tray->delinid({1});
    EXPECT_EQ(vertices(*tray), "(0.00,0.00)(1000.00,1000.00)(2000.00,1000.00)");
    EXPECT_EQ(widths(*tray), "100;300;");
}

TEST_F(FCQJLineEditTest, VertexGripsMoveTheVertexOrTheStraightRun) {
    struct Case {
        const char* name;
        std::vector<geom::Point2d> route;
        int grip;
        geom::Vector3d offset;
        const char* expected;
    };
    // Grip 2 is vertex 1 and grip 1 the first stretch's middle, in the order the grips test lists
    // them; the first two cases differ only in moving along or across the straight run.
    const Case cases[] = {
        {"along the line",
         {{0, 0}, {1000, 0}, {2000, 0}},
         2,
         {300, 0, 0},
         "(0.00,0.00)(1300.00,0.00)(2000.00,0.00)"},
        {"sideways: the straight run shifts",
         {{0, 0}, {1000, 0}, {2000, 0}},
         2,
         {0, 300, 0},
         "(0.00,300.00)(1000.00,300.00)(2000.00,300.00)"},
        {"at a corner",
         {{0, 0}, {1000, 0}, {1000, 1000}},
         2,
         {0, 300, 0},
         "(0.00,0.00)(1000.00,300.00)(1000.00,1000.00)"},
        {"a stretch grip moves its two vertices",
         {{0, 0}, {1000, 0}, {1000, 1000}},
         1,
         {0, 50, 0},
         "(0.00,50.00)(1000.00,50.00)(1000.00,1000.00)"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FCQJLine> tray(makeTray(c.route));
        ASSERT_EQ(tray->moveGripPointsAt({c.grip}, c.offset), cad::Status::Ok) << c.name;
        EXPECT_EQ(vertices(*tray), c.expected) << c.name;
        // Resynchronising after a grip move must not shift any vertex, and the loop compares each
        // record's start with the vertex of the same index.
        tray->changdatafromline();
        const std::string before = vertices(*tray);
        // The records' end points already followed.
        for (std::size_t k = 0; k < tray->segments.size(); ++k) {
            geom::Point3d p;
            tray->getPointAt(static_cast<unsigned int>(k), p);
            EXPECT_THAT(tray->segments[k].start, IsNear(p)) << c.name;
        }
        EXPECT_EQ(vertices(*tray), before);
    }
}

TEST_F(FCQJLineEditTest, ADraggedEndJoinsTheTrayItMeets) {
    struct Case {
        const char* name;
        std::vector<geom::Point2d> other;
        int grip; // of A (0,0)-(1000,0)
        geom::Vector3d offset;
        const char* expected;
        const char* widths;
    };
    // A is (0,0)-(1000,0) with its record at 300; the widths show where B's records went, reversed
    // in the second case (500 before 400) and put ahead of A's in the third.
    const Case cases[] = {
        {"end onto the other's start",
         {{2000, 0}, {3000, 0}, {3000, 1000}},
         2,
         {1000, 0, 0},
         "(0.00,0.00)(2000.00,0.00)(3000.00,0.00)(3000.00,1000.00)",
         "300;400;500;"},
        {"end onto the other's end: taken in reverse",
         {{3000, 1000}, {3000, 0}, {2000, 0}},
         2,
         {1000, 0, 0},
         "(0.00,0.00)(2000.00,0.00)(3000.00,0.00)(3000.00,1000.00)",
         "300;500;400;"},
        {"start onto the other's start",
         {{-1000, 0}, {-2000, 0}},
         0,
         {-1000, 0, 0},
         "(-2000.00,0.00)(-1000.00,0.00)(1000.00,0.00)",
         "400;300;"},
    };
    for (const Case& c : cases) {
        const cad::ObjectId a = addTray({{0, 0}, {1000, 0}});
        FCQJLine* b = makeTray(c.other);
        // Widths 400, 500, ... tell B's records apart from A's.
        for (std::size_t k = 0; k < b->segments.size(); ++k)
            b->segments[k].QJWEIGHT = 400 + 100 * static_cast<double>(k);
        const cad::ObjectId bid = add(b);
        {
            ObjectPtr<FCQJLine> tray(a, OpenMode::ForWrite);
            ASSERT_EQ(tray->moveGripPointsAt({c.grip}, c.offset), cad::Status::Ok) << c.name;
        }
        ObjectPtr<FCQJLine> tray(a, OpenMode::ForRead);
        EXPECT_EQ(vertices(*tray), c.expected) << c.name;
        EXPECT_EQ(widths(*tray), c.widths) << c.name;
        // The met tray was erased by the merge, so opening it fails.
        ObjectPtr<FCQJLine> erased(bid, OpenMode::ForRead);
        EXPECT_FALSE(erased) << c.name;
        // The read open is closed so the tray can be opened for write and erased, leaving no
        // merged tray for the next case's drag to meet.
        tray.close();
        ObjectPtr<FCQJLine> gone(a, OpenMode::ForWrite);
        gone->erase();
    }
}

TEST_F(FCQJLineEditTest, SnapsFollowTheChords) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}, {1000, 1000}}));
    const auto snaps = [&](cad::OsnapMode mode, geom::Point3d pick, geom::Point3d last) {
        std::vector<geom::Point3d> points;
        std::vector<int> ids;
        tray->getOsnapPoints(mode, 0, pick, last, {}, points, ids);
        std::string text;
        for (const geom::Point3d& p : points)
            text += at(p);
        return text;
    };
    EXPECT_EQ(snaps(cad::OsnapMode::End, {}, {}), "(0.0,0.0)(1000.0,0.0)(1000.0,1000.0)");
    EXPECT_EQ(snaps(cad::OsnapMode::Middle, {}, {}), "(500.0,0.0)(1000.0,500.0)");
    // (2000,0) lies past the first chord's end, so a perpendicular foot is given on each chord's
    // whole line, not only within its stretch.
    EXPECT_EQ(snaps(cad::OsnapMode::Perpendicular, {}, {2000, 500, 0}), "(2000.0,0.0)(1000.0,500.0)");
    // (900,300) is 100 from the second stretch and 300 from the first, and only the nearer point
    // is returned.
    EXPECT_EQ(snaps(cad::OsnapMode::Near, {900, 300, 0}, {}), "(1000.0,300.0)");
    EXPECT_EQ(snaps(cad::OsnapMode::Center, {}, {}), "");
}

TEST_F(FCQJLineEditTest, OperationsWithoutWhatTheyNeedChangeNothing) {
    std::unique_ptr<FCQJLine> single(new FCQJLine);
    // With one vertex the tray has no stretch, and adding a point or setting either end fails,
    // leaving that vertex alone.
    single->addVertexAt(0, {0, 0});
    EXPECT_FALSE(single->addpt({5, 5, 0}, 1));
    EXPECT_FALSE(single->setStartPoint({5, 5, 0}));
    EXPECT_FALSE(single->setEndPoint({5, 5, 0}));
    EXPECT_EQ(single->numVerts(), 1u);
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}}));
    EXPECT_FALSE(tray->addpt({5, 5, 0}, 4));
    EXPECT_FALSE(tray->addptfrompranm({500, 0, 0}, 1));
    EXPECT_FALSE(tray->addptfrompranm({500, 0, 0}, -1));
    FCQJLineCfg record;
    EXPECT_FALSE(tray->addptcfg({5, 5, 0}, 2, record));
    // An empty grip list is refused rather than taken as moving nothing; the two checks after it
    // show none of these calls touched vertices or records.
    EXPECT_NE(tray->moveGripPointsAt({}, {10, 0, 0}), cad::Status::Ok);
    EXPECT_EQ(vertices(*tray), "(0.00,0.00)(1000.00,0.00)");
    EXPECT_EQ(tray->segments.size(), 1u);
    // With a record, each works.
    EXPECT_TRUE(tray->addpt({2000, 0, 0}, 1));
    EXPECT_TRUE(tray->addpt({-1000, 0, 0}, 0));
    EXPECT_TRUE(tray->addpt({500, 10, 0}, 2));
    // Traced: (2000,0) lands after (1000,0), (-1000,0) before (0,0), and (500,10) between (0,0)
    // and (1000,0); each insert adds one record, one becoming four.
    EXPECT_EQ(vertices(*tray), "(-1000.00,0.00)(0.00,0.00)(500.00,10.00)(1000.00,0.00)(2000.00,0.00)");
    EXPECT_EQ(tray->segments.size(), 4u);
}

TEST_F(FCQJLineEditTest, TheTransformedCopyKeepsRecordsAndSettings) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}, {1000, 1000}}));
    tray->segments[1].QJWEIGHT = 600;
    tray->segments[1].headOffset = {5, 0, 0};
    tray->LINECO = 3;
    // The entity's own colour, set through the base class, is kept apart from LINECO; the copy
    // must carry both.
    tray->Entity::setColorIndex(2);
    cad::Entity* copy = nullptr;
    ASSERT_EQ(tray->getTransformedCopy(geom::Matrix3d::translation({100, 200, 0}), copy), cad::Status::Ok);
    std::unique_ptr<cad::Entity> owned(copy);
    // cast gives null for an entity that is not a tray, which the next check guards.
    const FCQJLine* moved = FCQJLine::cast(copy);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(vertices(*moved), "(100.00,200.00)(1100.00,200.00)(1100.00,1200.00)");
    EXPECT_EQ(widths(*moved), "300;600;");
    EXPECT_EQ(moved->segments[1].headOffset.x, 5);
    // Record starts move with the vertices: record 1 begins at the moved (1000,0).
    EXPECT_EQ(at(moved->segments[1].start), "(1100.0,200.0)");
    EXPECT_EQ(moved->LINECO, 3);
    EXPECT_EQ(moved->Entity::colorIndex(), 2);
    // The source tray keeps its vertices; only the copy is moved.
    EXPECT_EQ(vertices(*tray), "(0.00,0.00)(1000.00,0.00)(1000.00,1000.00)");
}

} // namespace
