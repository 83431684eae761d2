// The cable tray's display set: dimension texts and where they sit, outlines by appearance,
// joint marks, line types from the tray's own drawing, and the plain polyline before a drawing.

#include "DrawnSummary.h"
#include "TrayFixture.h"

#include "testing/TempFolder.h"

#include "entities/trays/cabletray/FCQJLine.h"

#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/UndoLog.h"
#include "cad/entities/BlockReference.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "os/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::drawnSummary;
using testsupport::TrayDrawing;

class FCQJLineDisplayTest : public TrayDrawing {};

struct DisplaySet {
    std::vector<std::unique_ptr<cad::Polyline>> polylines;
    std::vector<std::unique_ptr<cad::Text>> texts;
};

DisplaySet displayOf(const FCQJLine& tray) {
    std::vector<cad::BlockReference*> blocks;
    std::vector<cad::Polyline*> polylines;
    std::vector<cad::Text*> texts;
    tray.GetEnts(blocks, polylines, texts);
    EXPECT_TRUE(blocks.empty());
    DisplaySet set;
    for (cad::Polyline* p : polylines)
        set.polylines.emplace_back(p);
    for (cad::Text* t : texts)
        set.texts.emplace_back(t);
    return set;
}

std::string at(const geom::Point3d& p) {
    return "(" + os::formatFixed(p.x, 1) + "," + os::formatFixed(p.y, 1) + ")";
}

TEST_F(FCQJLineDisplayTest, DimensionTextsArePlacedBesideTheirSegment) {
    // "CT:300*200" at height 100 is 1000 long.
    struct Case {
        const char* name;
        std::vector<geom::Point2d> route;
        int showMode;
        double width;
        double bulge;
        std::vector<std::string> texts; // "text@position/rotation in degrees"
    };
    const Case cases[] = {
        {"head and tail",
         {{0, 0}, {3000, 0}},
         0,
         300,
         0,
         {"CT:300*200@(100.0,105.0)/0", "CT:300*200@(1900.0,105.0)/0"}},
        {"drawn right to left, the same",
         {{3000, 0}, {0, 0}},
         0,
         300,
         0,
         {"CT:300*200@(100.0,105.0)/0", "CT:300*200@(1900.0,105.0)/0"}},
        {"head only", {{0, 0}, {3000, 0}}, 1, 300, 0, {"CT:300*200@(100.0,105.0)/0"}},
        {"tail only", {{0, 0}, {3000, 0}}, 2, 300, 0, {"CT:300*200@(1900.0,105.0)/0"}},
        {"middle", {{0, 0}, {3000, 0}}, 3, 300, 0, {"CT:300*200@(1000.0,105.0)/0"}},
        {"a mode outside the list: middle, unmoved",
         {{0, 0}, {3000, 0}},
         7,
         300,
         0,
         {"CT:300*200@(1000.0,105.0)/0"}},
        // With equal x the segment is taken from its upper end, as the placement always swaps then.
        {"vertical", {{0, 0}, {0, 3000}}, 1, 300, 0, {"CT:300*200@(105.0,2900.0)/270"}},
        {"the width's whole number", {{0, 0}, {3000, 0}}, 1, 250.7, 0, {"CT:250*200@(100.0,105.0)/0"}},
        {"too short for its text", {{0, 0}, {400, 0}}, 0, 300, 0, {}},
        // On an arc the middle text sits at the arc's middle, along the chord.
        {"middle of an arc", {{0, 0}, {3000, 0}}, 3, 300, 1, {"CT:300*200@(1000.0,-1395.0)/0"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FCQJLine> tray(makeTray(c.route));
        tray->SHOWMODE = static_cast<std::int16_t>(c.showMode);
        tray->segments[0].QJWEIGHT = c.width;
        tray->segments[0].bulge = c.bulge;
        const DisplaySet set = displayOf(*tray);
        std::vector<std::string> texts;
        for (const auto& t : set.texts)
            texts.push_back(t->textString() + "@" + at(t->position()) + "/" +
                            os::formatFixed(t->rotation() * 180 / M_PI, 0));
        EXPECT_EQ(texts, c.texts) << c.name;
        for (const auto& t : set.texts)
            EXPECT_EQ(t->colorIndex(), tray->TEXTCO) << c.name;
    }
}

// A head text whose width pushes it past its segment is placed at the segment's end, not lost.
TEST_F(FCQJLineDisplayTest, PointsBeyondTheSegmentAreTakenAtItsEnd) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {6000, 0}}));
    tray->ISSANEK = true;
    tray->SHOWMODE = 1;
    tray->segments[0].QJWEIGHT = 8000;
    const DisplaySet set = displayOf(*tray);
    ASSERT_EQ(set.texts.size(), 1u);
    EXPECT_EQ(at(set.texts[0]->position()), "(6000.0,4450.0)");
    // Joint mark at vertex 0 of a tray shorter than twice the line width: its end.
    std::unique_ptr<FCQJLine> shortTray(makeTray({{0, 0}, {150, 0}}));
    shortTray->ISSHOW = false;
    const DisplaySet marks = displayOf(*shortTray);
    const cad::Polyline& first = *marks.polylines[2];
    geom::Point3d b;
    first.getPointAt(2, b);
    EXPECT_EQ(at(b), "(150.0,0.0)");
}

TEST_F(FCQJLineDisplayTest, OutlinesFollowTheAppearance) {
    struct Case {
        const char* name;
        std::vector<geom::Point2d> route;
        int mode;
        bool realWidth;
        int outlines;     // before the joint marks
        double bodyWidth; // of the last outline, or -1 when there is no body
    };
    const Case cases[] = {
        {"solid", {{0, 0}, {1000, 0}, {1000, 1000}}, 0, false, 2, 100},
        {"hollow: centre, two sides, two caps, body",
         {{0, 0}, {1000, 0}, {1000, 1000}},
         1,
         false,
         6,
         100.0 / 3},
        {"hollow, two coinciding vertices: the centre line", {{0, 0}, {0, 0}}, 1, false, 1, -1},
        {"solid, real widths", {{0, 0}, {1000, 0}, {1000, 1000}}, 0, true, 2, 300},
        {"hollow, real widths: side lines per segment", {{0, 0}, {1000, 0}, {1000, 1000}}, 1, true, 6, 100},
        {"another appearance: no body", {{0, 0}, {1000, 0}}, 5, false, 1, -1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FCQJLine> tray(makeTray(c.route));
        tray->QJMODE = static_cast<std::int16_t>(c.mode);
        tray->ISSANEK = c.realWidth;
        tray->ISSHOWJT = false;
        tray->ISSHOW = false;
        tray->LINETYPE = "DASHED";
        const DisplaySet set = displayOf(*tray);
        ASSERT_EQ(static_cast<int>(set.polylines.size()), c.outlines) << c.name;
        const cad::Polyline& last = *set.polylines.back();
        if (c.bodyWidth >= 0) {
            double start = 0, end = 0;
            last.getWidthsAt(0, start, end);
            EXPECT_NEAR(start, c.bodyWidth, 1e-9) << c.name;
            EXPECT_EQ(last.linetype(), "DASHED") << c.name;
        }
        for (std::size_t i = 0; i + 1 < set.polylines.size(); ++i)
            EXPECT_EQ(set.polylines[i]->linetype(), "Continuous") << c.name << " outline " << i;
    }
}

TEST_F(FCQJLineDisplayTest, JointMarksFollowTheOutline) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}, {1000, 1000}}));
    tray->ISSHOW = false;
    const DisplaySet set = displayOf(*tray);
    ASSERT_EQ(set.polylines.size(), 5u); // centre, body, three marks
    std::vector<std::string> marks;
    for (std::size_t i = 2; i < 5; ++i) {
        std::string text;
        for (unsigned int v = 0; v < 3; ++v) {
            geom::Point3d p;
            set.polylines[i]->getPointAt(v, p);
            text += at(p);
        }
        double width = 0, end = 0;
        set.polylines[i]->getWidthsAt(0, width, end);
        marks.push_back(text + " " + os::formatFixed(width, 0) + " " +
                        std::to_string(set.polylines[i]->colorIndex()));
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"(0.0,0.0)(0.0,0.0)(200.0,0.0) 110 1",
                                               "(800.0,0.0)(1000.0,0.0)(1000.0,200.0) 110 1",
                                               "(1000.0,1000.0)(1000.0,1000.0)(1000.0,800.0) 110 1"}));
}

// A tray in another drawing finds and loads its line type there, not in the working drawing.
TEST_F(FCQJLineDisplayTest, LineTypesAreLoadedIntoTheTraysOwnDrawing) {
    cad::Database side(true);
    FCQJLine* tray = makeTray({{0, 0}, {1000, 0}});
    tray->LINETYPE = "DASHED";
    const cad::ObjectId id = testsupport::addEntity(side, tray);
    {
        cad::ObjectPtr<FCQJLine> open(id, cad::OpenMode::ForRead);
        ASSERT_TRUE(open);
        const DisplaySet set = displayOf(*open);
        EXPECT_EQ(set.polylines[1]->linetype(), "DASHED");
    }
    const auto has = [](cad::Database& d) {
        cad::ObjectPtr<cad::LinetypeTable> table(d.linetypeTableId(), cad::OpenMode::ForRead);
        return table->has("DASHED");
    };
    EXPECT_TRUE(has(side));
    EXPECT_FALSE(has(db));
}

// A line type that "acad.lin" lacks is not looked for there again on every draw: once a load failed
// in a drawing, it is tried again only after the drawing's line-type table changed.
TEST_F(FCQJLineDisplayTest, AFailedLineTypeLoadIsTriedAgainOnlyAfterTheTableChanged) {
    FCQJLine* tray = makeTray({{0, 0}, {1000, 0}});
    tray->LINETYPE = "RIVER";
    const cad::ObjectId id = add(tray);
    const auto outlineLinetype = [&] {
        cad::ObjectPtr<FCQJLine> open(id, cad::OpenMode::ForRead);
        return displayOf(*open).polylines[1]->linetype();
    };
    EXPECT_EQ(outlineLinetype(), "Continuous") << "the built-in file has no RIVER";

    // From now on the current folder's "acad.lin" defines it.
    testsupport::TempFolder folder;
    folder.write("acad.lin", "*RIVER,River ___ . ___\nA,10,-5,0,-5\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    EXPECT_EQ(outlineLinetype(), "Continuous") << "not looked for again";
    testsupport::addLinetype(db, "LAKE", {5, -5});
    EXPECT_EQ(outlineLinetype(), "RIVER") << "the table changed: looked for again";
    std::filesystem::current_path(before);
}

TEST_F(FCQJLineDisplayTest, ATrayNotInADrawingDrawsItsPolyline) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}, {1000, 1000}}));
    cad::GraphicsRecorder alone, plain;
    alone.geometry().draw(*tray);
    cad::Polyline polyline;
    polyline.setShape(tray->shape());
    plain.geometry().draw(polyline);
    EXPECT_EQ(alone.graphics().size(), plain.graphics().size());
    const cad::ObjectId id = add(tray.release());
    cad::ObjectPtr<FCQJLine> open(id, cad::OpenMode::ForRead);
    cad::GraphicsRecorder drawn;
    drawn.geometry().draw(*open);
    EXPECT_GT(drawn.graphics().size(), plain.graphics().size());
}

// A tray drawn again after a change shows the change, whatever it drew before: a write open's
// edits, an undo, and a text style that appeared in the drawing. The state it shows is checked
// against a tray drawn for the first time in that state, in a drawing of its own.
TEST_F(FCQJLineDisplayTest, EachDrawShowsTheTraysStateNow) {
    const std::vector<geom::Point2d> route{{0, 0}, {3000, 0}, {3000, 2000}};
    cad::Database side(true);
    const auto firstDrawOf = [&](auto change) {
        FCQJLine* tray = makeTray(route);
        change(*tray);
        return drawnSummary(testsupport::addEntity(side, tray));
    };
    const cad::ObjectId id = addTray(route);
    const std::string before = drawnSummary(id);
    EXPECT_EQ(drawnSummary(id), before);

    const auto edit = [](FCQJLine& tray) {
        tray.LINECO = 3;
        tray.setpoint(2, {3000, 2500, 0});
    };
    cad::UndoLog::beginCommand("EDIT");
    {
        cad::ObjectPtr<FCQJLine> tray(id, cad::OpenMode::ForWrite);
        ASSERT_TRUE(tray);
        edit(*tray);
    }
    cad::UndoLog::endCommand();
    EXPECT_NE(drawnSummary(id), before);
    EXPECT_EQ(drawnSummary(id), firstDrawOf(edit));
    std::string command;
    ASSERT_EQ(db.undoLog().undoLast(command), cad::Status::Ok);
    EXPECT_EQ(drawnSummary(id), before) << "undone";

    const auto narrowText = [](FCQJLine& tray) { tray.TEXTSTYLE = "Narrow"; };
    FCQJLine* narrow = makeTray(route);
    narrowText(*narrow);
    const cad::ObjectId narrowId = add(narrow);
    const std::string withoutStyle = drawnSummary(narrowId);
    for (cad::Database* d : {&db, &side})
        cad::ObjectPtr<cad::TextStyleTableRecord>(testsupport::addTextStyle(*d, "Narrow"),
                                                  cad::OpenMode::ForWrite)
            ->setXScale(0.5);
    EXPECT_NE(drawnSummary(narrowId), withoutStyle) << "the texts take the style that now exists";
    EXPECT_EQ(drawnSummary(narrowId), firstDrawOf(narrowText));
}

} // namespace
