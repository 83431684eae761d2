// kqg2excel: a table drawn with lines, polylines and texts becomes the sheet "cad输出" of a new
// workbook: row and column lines found and merged within the tolerance, neighbouring cells without
// a drawn segment between them merged, each text in the cell holding its centre.

#include "VossikFixture.h"

#include "app/exports/TableToExcel.h"

#include "testing/Input.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "office/Application.h"
#include "shared/HostSettings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The database that new entities go into; each case draws into the fresh drawing opened by
// newDrawingWith.
cad::Database& db() {
    return *cad::DocumentManager::instance().workingDatabase();
}

void line(geom::Point3d from, geom::Point3d to) {
    testsupport::addEntity(db(), new cad::Line(from, to));
}

// Lines at each y from x `left` to `right`, and at each x from y `bottom` to `top`.
void grid(const std::vector<double>& ys, const std::vector<double>& xs, double left, double right,
          double bottom, double top) {
    for (double y : ys)
        line({left, y, 0}, {right, y, 0});
    for (double x : xs)
        line({x, bottom, 0}, {x, top, 0});
}

void text(double x, double y, const std::string& value) {
    // The text is inserted at (x, y), but the command places it by the centre of its extents, not
    // by this point.
    testsupport::addEntity(db(), new cad::Text({x, y, 0}, value));
}

cad::ObjectId polyline(const std::vector<geom::Point2d>& points, bool closed) {
    auto* drawn = new cad::Polyline;
    for (const geom::Point2d& p : points)
        drawn->addVertexAt(drawn->numVerts(), p);
    // With closed set to true the entity is closed, yet the command adds no segment for its
    // closing side.
    drawn->setClosed(closed);
    return testsupport::addEntity(db(), drawn);
}

// The table of the end-to-end script: three rows, the inner border missing in the last one.
void totalsTable() {
    // Row lines at 0, 10, 20 and 30 with the two outer column lines. The inner column line at x =
    // 100 covers only the upper two rows, so the bottom row's cells have nothing between their
    // centres and merge into A3:B3.
    grid({0, 10, 20, 30}, {0, 200}, 0, 200, 0, 30);
    line({100, 10, 0}, {100, 30, 0});
    text(40, 23, "名称");
    text(140, 23, "数量");
    text(45, 13, "A");
    text(145, 13, "1");
    text(50, 5, "合计3");
}

class DrawnTable : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        // The workbook lands in the temporary folder, where the openpyxl test looks for
        // Book1.xlsx.
        shared::HostSettings::instance().setOutputFolder(m_output.path());
        newDrawingWith({});
    }

    // Runs the command on everything drawn, selected by a window.
    static void run() {
        // A window selection from (-1000,-1000) to (1000,1000), followed by an empty line that
        // ends the selection.
        testsupport::feed("W\n-1000,-1000\n1000,1000\n\n");
        kqg2excel();
    }

    // The first sheet of the workbook the command left in the spreadsheet application: its name,
    // each cell with a value ("A1=text") and each merged area ("merge A1:B1"); "" when none was
    // written.
    static std::string written() {
        // The last running instance is taken as the one the command used; each case calls reset
        // first.
        const auto& running = office::Application::runningInstances();
        if (running.empty() || running.back()->workbooks().count() == 0)
            return "";
        const auto sheet = running.back()->workbooks().item(1)->worksheet(1);
        std::string seen = sheet->name();
        for (const auto& [at, cell] : sheet->storedCells())
            if (!cell.value.isEmpty())
                seen += " " + office::cellName(at) + "=" + cell.value.toText();
        for (const office::CellRect& merged : sheet->merges())
            seen += " merge " + office::cellName(merged.first) + ":" + office::cellName(merged.last);
        return seen;
    }

    testsupport::TempFolder m_output;
};

TEST_F(DrawnTable, TheDrawnTableBecomesTheSheet) {
    const struct {
        const char* name;
        void (*draw)();
        const char* sheet;
    } cases[] = {
        {"a 3 x 2 table of exact lines",
         [] {
             grid({0, 10, 20, 30}, {0, 100, 200}, 0, 200, 0, 30);
             // The texts are listed bottom row first: k / 2 chooses the insertion height 3, 13 or
             // 23 and k % 2 chooses x = 40 or 140. The bottom pair e, f therefore lands in sheet
             // row 3, because the row lines are read from the top.
             const char* texts[] = {"e", "f", "c", "d", "a", "b"};
             for (int k = 0; k < 6; ++k)
                 text(40 + 100 * (k % 2), 3 + 10 * (k / 2), texts[k]);
         },
         "cad输出 A1=a B1=b A2=c B2=d A3=e B3=f"},
        {"a row without its inner border is merged", &totalsTable,
         "cad输出 A1=名称 B1=数量 A2=A B2=1 A3=合计3 merge A3:B3"},
        {"two row lines 0.5 apart are one",
         [] {
             // Row lines at 10 and 10.5 are 0.5 apart. The largest gap is 10, giving a tolerance
             // of 2, so they collapse into one and two rows remain.
             grid({0, 10, 10.5, 20}, {0, 100}, 0, 100, 0, 20);
             text(40, 13, "上");
             text(40, 3, "下");
         },
         "cad输出 A1=上 A2=下"},
        {"a segment 10 long drawn from left to right is a table line",
         [] {
             // A single square cell whose row lines are drawn from left to right, which the angle
             // test must accept.
             grid({0, 10}, {0, 10}, 0, 10, 0, 10);
             text(2, 3, "T");
         },
         "cad输出 A1=T"},
        {"texts of one cell from the lowest eighth up, left to right within one",
         [] {
             grid({0, 10}, {0, 100}, 0, 100, 0, 10);
             // The 100 by 10 cell is cut into bands 12.5 wide and 1.25 high. The two texts at
             // height 2 come before the one at height 7, and between those two the left text comes
             // first.
             text(10, 7, "上");
             text(60, 2, "右");
             text(20, 2, "左");
         },
         "cad输出 A1=左右上"},
        {"a text outside the grid is not written",
         [] {
             grid({0, 10}, {0, 100}, 0, 100, 0, 10);
             text(40, 3, "in");
             // The text at x = 150 lies to the right of the last column line, so no cell claims it
             // and it is dropped.
             text(150, 3, "out");
         },
         "cad输出 A1=in"},
        {"an open polyline gives a line per side",
         [] {
             // The open polyline traces the frame and repeats its first point, giving four sides;
             // the grid adds inner lines at y = 10 and x = 100. Every pair of cells is walled, so
             // there are no merges.
             polyline({{0, 0}, {200, 0}, {200, 20}, {0, 20}, {0, 0}}, false);
             grid({10}, {100}, 0, 200, 0, 20);
             text(40, 13, "a");
             text(140, 3, "d");
         },
         "cad输出 A1=a B2=d"},
        {"an old-style polyline gives a line per side",
         [] {
             // An old-style polyline is read through getALLPoints2dPL. The frame plus one row line
             // at y = 10 gives a single column of two rows.
             auto* frame = new cad::Polyline2d;
             cad::PolylineShape shape;
             for (const geom::Point2d& p :
                  std::vector<geom::Point2d>{{0, 0}, {100, 0}, {100, 20}, {0, 20}, {0, 0}})
                 shape.vertices.push_back({.point = p});
             frame->setShape(shape);
             testsupport::addEntity(db(), frame);
             grid({10}, {}, 0, 100, 0, 20);
             text(40, 13, "a");
             text(40, 3, "c");
         },
         "cad输出 A1=a A2=c"},
        {"a closed polyline's closing side separates no cells",
         [] {
             // The left cell of the lower row, closed along the inner border.
             polyline({{100, 0}, {0, 0}, {0, 10}, {100, 10}}, true);
             // Row lines at y = 0 and 10 under the lower right cell; xs is empty, so no column
             // line is drawn here.
             grid({0, 10}, {}, 100, 200, 0, 0);
             // The top row line, plus column lines at x = 0 and 100 over the upper row only, so
             // the upper row stays split.
             grid({20}, {0, 100}, 0, 200, 10, 20);
             // The right border. The only segment at x = 100 in the lower row is the polyline's
             // missing closing side, so A2 and B2 merge.
             line({200, 0, 0}, {200, 20, 0});
             text(40, 3, "L");
         },
         "cad输出 A2=L merge A2:B2"},
        // A line 1 above the plan is still a table line; much higher, it fails the angle test,
        // whose arm lies in the plan.
        {"a border above the plan separates no cells",
         [] {
             grid({0, 10, 20}, {0, 200}, 0, 200, 0, 20);
             // The inner border lies at z = 1. It still yields a column line, but the probes run
             // at z = 0 and do not meet it, so each row merges across.
             line({100, 0, 1}, {100, 20, 1});
             text(40, 13, "a");
             text(40, 3, "c");
         },
         "cad输出 A1=a A2=c merge A1:B1 merge A2:B2"},
        {"overlapping merged ranges are joined by the sheet",
         [] {
             grid({0, 20}, {0, 200}, 0, 200, 0, 20);
             // An inner cross at z = 1 provides both inner grid lines but blocks no probe. All
             // four pairs merge into A1:B1, A2:B2, A1:A2 and B1:B2, and the sheet reports them as
             // the single area A1:B2.
             line({100, 0, 1}, {100, 20, 1});
             line({0, 10, 1}, {200, 10, 1});
             text(40, 13, "a");
         },
         "cad输出 A1=a merge A1:B2"},
        {"fewer than two column lines write nothing",
         [] {
             // There is only one column line, so BuildGrid returns false and no workbook exists.
             grid({0, 10, 20}, {0}, 0, 100, 0, 20);
             text(40, 3, "a");
         },
         ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from a new drawing and a reset spreadsheet application, and after the
        // run checks that resources are balanced.
        newDrawingWith({});
        office::Application::reset();
        test.draw();
        run();
        EXPECT_EQ(written(), test.sheet);
        testsupport::expectResourcesBalanced();
    }
}

TEST_F(DrawnTable, RangesAcrossComeBeforeRangesDownAndOverlapsAreAllHandedOver) {
    grid({0, 20}, {0, 200}, 0, 200, 0, 20);
    line({100, 0, 1}, {100, 20, 1});
    line({0, 10, 1}, {200, 10, 1});
    testsupport::feed("W\n-1000,-1000\n1000,1000\n\n");
    // Runs the steps one by one to see the raw ranges before the sheet joins them: the row pass
    // yields A1:B1 and A2:B2, then the column pass yields A1:A2 and B1:B2.
    TableToExcel table;
    table.Select();
    ASSERT_TRUE(table.BuildGrid());
    table.FindMerges();
    std::vector<std::string> ranges;
    for (const hbcell& merged : table.MakeSheet().merges)
        ranges.push_back(merged.name1 + ":" + merged.name2);
    EXPECT_EQ(ranges, (std::vector<std::string>{"A1:B1", "A2:B2", "A1:A2", "B1:B2"}));
}

TEST_F(DrawnTable, ACancelledSelectionWritesNothing) {
    totalsTable();
    // Cancelling makes the selection fail, so no lines are taken, BuildGrid fails and nothing is
    // written.
    testsupport::feed("*cancel*\n");
    kqg2excel();
    EXPECT_EQ(written(), "");
    testsupport::expectResourcesBalanced();
}

TEST_F(DrawnTable, AnIndependentReaderSeesTheSheet) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    totalsTable();
    run();
    const std::string book = m_output.file("Book1.xlsx");
    ASSERT_TRUE(std::filesystem::exists(book));
    // Reads the written file with openpyxl instead of the office layer; B2 comes back as the
    // number 1, not as text.
    const testsupport::ScriptRun read = testsupport::runPython(m_output, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print("sheet", sheet.title)
    for row in sheet.iter_rows():
        for c in row:
            if c.value is not None:
                print(c.coordinate, repr(c.value))
    for merged in sheet.merged_cells.ranges:
        print("merge", merged.coord)
)",
                                                               book);
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "sheet cad输出\n"
                           "A1 '名称'\n"
                           "B1 '数量'\n"
                           "A2 'A'\n"
                           "B2 1\n"
                           "A3 '合计3'\n"
                           "merge A3:B3\n");
}

} // namespace
