// The line grids between the project and the drawing, and the configuration tables as data tables of
// a drawing.

#include "StoreProject.h"

#include "config/Blayerarr.h"
#include "config/Dbpipline.h"
#include "services/SqliteDatabase.h"
#include "toolkit/KQGridARX.h"

namespace {

using testsupport::queryRows;
using Rows = std::vector<std::vector<std::string>>;

// The column count is taken from the first row, and is zero for no rows, so every row must have
// that first row's width.
KQGrid gridOf(const Rows& rows) {
    KQGrid grid(0, rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (auto row : rows)
        grid.AddRow(row);
    return grid;
}

Rows rowsOf(const KQGrid& grid) {
    Rows rows;
    for (int row = 0; row < grid.GetRowS(); ++row)
        rows.push_back(grid.GetRowData(row));
    return rows;
}

class LineGrids : public testsupport::StoreProject {
protected:
    // A table the drawing does not hold and an empty one both give no rows.
    Rows drawingTable(const std::string& name) {
        KQGrid grid;
        return KQGridARX::open(name, grid) ? rowsOf(grid) : Rows{};
    }
    Rows projectTable(const std::string& name) {
        return queryRows(projectFile("KORVA.db"),
                         "SELECT * FROM " + trelmo::SqliteDatabase::quoteIdentifier(name));
    }
    // savefiledb writes both grids to the project database only; the drawing is left alone.
    void saveProjectGrids(const Rows& blockRows, const Rows& pipeRows) {
        Dbpipline lines;
        lines.blockLines.grid = gridOf(blockRows);
        lines.pipeLines.grid = gridOf(pipeRows);
        lines.savefiledb();
    }
};

// The second row holds a quote, both separators and an empty cell, to check that cells are stored
// exactly.
const Rows kBlockRows{{"PDS", "UTP5", "2"}, {"it's", "a;b|c", ""}};
const Rows kPipeRows{{"SC20", "3"}};

TEST_F(LineGrids, ProjectTablesAreNamedByColumnIndex) {
    saveProjectGrids(kBlockRows, kPipeRows);
    EXPECT_EQ(projectTable("KQBLKLINE"), kBlockRows);
    EXPECT_EQ(projectTable("KQPIPLINE"), kPipeRows);
    // Project table columns are named KQ0, KQ1 and so on, by column index.
    EXPECT_EQ(queryRows(projectFile("KORVA.db"), "SELECT name FROM pragma_table_info('KQBLKLINE')"),
              (Rows{{"KQ0"}, {"KQ1"}, {"KQ2"}}));
}

// When the drawing has neither grid, getdata loads the project's copies and also writes them into
// the drawing.
TEST_F(LineGrids, ADrawingWithoutTheGridsGetsTheProjectsCopies) {
    saveProjectGrids(kBlockRows, kPipeRows);
    Dbpipline lines;
    EXPECT_TRUE(lines.getdata());
    EXPECT_EQ(rowsOf(lines.blockLines.grid), kBlockRows);
    EXPECT_EQ(drawingTable("KQBLKLINE"), kBlockRows);
    EXPECT_EQ(drawingTable("KQPIPLINE"), kPipeRows);
}

// Each grid is decided on its own: the drawing's own block lines win and the project table is
// untouched, while the missing pipe grid is still copied in from the project.
TEST_F(LineGrids, ADrawingThatHoldsAGridKeepsItsOwnCopy) {
    saveProjectGrids(kBlockRows, kPipeRows);
    const Rows drawingRows{{"drawing", "own"}};
    KQGridARX::Save("KQBLKLINE", gridOf(drawingRows));

    Dbpipline lines;
    EXPECT_TRUE(lines.getdata());
    EXPECT_EQ(rowsOf(lines.blockLines.grid), drawingRows);
    EXPECT_EQ(drawingTable("KQBLKLINE"), drawingRows);
    EXPECT_EQ(projectTable("KQBLKLINE"), kBlockRows);
    EXPECT_EQ(drawingTable("KQPIPLINE"), kPipeRows);
}

// With no project tables, getdata still succeeds and leaves the grids and the drawing empty.
TEST_F(LineGrids, WithoutProjectTablesTheDrawingGetsNothing) {
    Dbpipline lines;
    EXPECT_TRUE(lines.getdata());
    EXPECT_EQ(lines.blockLines.grid.GetRowS(), 0);
    EXPECT_TRUE(drawingTable("KQBLKLINE").empty());
    EXPECT_TRUE(drawingTable("KQPIPLINE").empty());
}

// savethisfile writes into the drawing, and getdata in a new object reads them back without any
// project tables.
TEST_F(LineGrids, EditedGridsSaveIntoTheDrawing) {
    Dbpipline lines;
    lines.blockLines.grid = gridOf(kBlockRows);
    lines.pipeLines.grid = gridOf(kPipeRows);
    lines.savethisfile();

    Dbpipline fresh;
    fresh.getdata();
    EXPECT_EQ(rowsOf(fresh.blockLines.grid), kBlockRows);
    EXPECT_EQ(rowsOf(fresh.pipeLines.grid), kPipeRows);
}

// Layers parsed from INI text, with a line type holding separators, go through the drawing table
// and come back as the same five fields, including the quote in the first.
TEST_F(LineGrids, AConfigurationTableTravelsThroughTheDrawingCellForCell) {
    Blayerarr layers;
    layers.text = "it's;A;层;3;'x';|";
    layers.str2class();
    layers.records[0].LLINETYPE = "a;b|c";
    layers.class2db();
    layers.setthisfile();

    Blayerarr fresh;
    ASSERT_TRUE(fresh.getthisfile());
    ASSERT_EQ(fresh.grid.GetRowS(), 1);
    Blayerdata layer;
    layer.row = fresh.grid.GetRowData(0);
    layer.db2class();
    EXPECT_EQ(layer.class2db(), (cad::StringArray{"it's", "A", "层", "3", "a;b|c"}));
}

} // namespace
