// The persistence part of the configuration tables: INI value, SQLite table and drawing data table.

#include "StoreProject.h"

#include "config/BFileBase.h"
#include "services/SqliteDatabase.h"
#include "toolkit/KQGridARX.h"

#include "shared/CommandLine.h"

namespace {

using testsupport::queryRows;
using testsupport::runSql;
using testsupport::StoreProject;
using Rows = std::vector<std::vector<std::string>>;

// Tests BFileBase, which keeps one configuration table in three places. These are a text value
// under section and key in "kqcfg.ini" (RedFile, WriteFile), grid rows in an SQLite table of
// "KORVA.db" (Reddb, Writedb, CheckTbale), and a data table kept with the drawing (getthisfile,
// setthisfile). The fixture points the project at "Projects/Demo" before making the table and then
// sets the names used for the conduit table KQPIP. fillGrid and gridRows move literal rows into
// and out of the grid.
class Persistence : public StoreProject {
protected:
    Persistence() {
        pointAt("Projects\\Demo", "Projects/Demo");
        // The files are fixed when the table is made, so it is made once the pointer is there.
        table = BFileBase();
        table.section = "KQPIP";
        table.key = "KQDATA";
        table.table = "KQPIP";
        table.columns = {"PTYPE", "PNAME"};
    }
    Rows rowsOf(const std::string& name) {
        return queryRows(table.dbFile, "SELECT * FROM " + trelmo::SqliteDatabase::quoteIdentifier(name));
    }
    void fillGrid(const Rows& rows) {
        table.grid.clear();
        // The column count is taken from the first row, or 0 when there are no rows, before the
        // rows are added.
        table.grid.SetNum(0, rows.empty() ? 0 : static_cast<int>(rows.front().size()));
        // row is a copy, so AddRow never receives an element of the const rows.
        for (auto row : rows)
            table.grid.AddRow(row);
    }
    Rows gridRows() const {
        Rows rows;
        for (int row = 0; row < table.grid.GetRowS(); ++row)
            rows.push_back(table.grid.GetRowData(row));
        return rows;
    }

    BFileBase table;
};

TEST_F(Persistence, FilesLieInTheProjectFolder) {
    EXPECT_EQ(table.separator, "|");
    EXPECT_EQ(table.iniFile, projectFile("kqcfg.ini"));
    EXPECT_EQ(table.dbFile, projectFile("KORVA.db"));
}

// There is no INI value yet, so RedFile leaves the text as it was.
TEST_F(Persistence, IniValueReplacesTheTextOnlyWhenItIsThere) {
    table.text = "previous|";
    table.RedFile();
    EXPECT_EQ(table.text, "previous|");

    table.text = "KBG;KBG20;|";
    EXPECT_TRUE(table.WriteFile());
    // A copy keeps the file paths and names, so fresh reads the same INI value.
    BFileBase fresh = table;
    fresh.text.clear();
    fresh.RedFile();
    EXPECT_EQ(fresh.text, "KBG;KBG20;|");
}

TEST_F(Persistence, IniValueThatCannotBeStoredIsRefusedWithAReport) {
    table.text = "KBG;KBG20;|";
    ASSERT_TRUE(table.WriteFile());
    // A line break cannot be stored in one INI value: WriteFile fails, names the section in the
    // report, and the old value stays.
    table.text = "KBG;two\nlines;|";
    EXPECT_FALSE(table.WriteFile());
    EXPECT_NE(shared::CommandLine::instance().transcript().find("KQPIP"), std::string::npos);
    table.RedFile();
    EXPECT_EQ(table.text, "KBG;KBG20;|");
}

TEST_F(Persistence, ReadingAMissingTableCreatesFileAndTableAndLeavesTheGrid) {
    fillGrid({{"kept", "grid"}});
    // Reddb returns false for a missing table, but it creates the file and a table with the two
    // configured columns and leaves the grid untouched.
    EXPECT_FALSE(table.Reddb());
    EXPECT_TRUE(std::filesystem::exists(projectFile("KORVA.db")));
    EXPECT_EQ(queryRows(table.dbFile, "PRAGMA table_info(\"KQPIP\")").size(), 2u);
    EXPECT_EQ(gridRows(), (Rows{{"kept", "grid"}}));
}

TEST_F(Persistence, RewrittenTableReadsBackCellForCell) {
    // Values are bound, so separators and quotes are plain data to the table.
    const Rows rows = {{"KBG", "KBG20"}, {"it's", "a;b|c"}, {"", "空"}};
    fillGrid(rows);
    ASSERT_TRUE(table.Writedb());
    BFileBase fresh = table;
    fresh.grid.clear();
    ASSERT_TRUE(fresh.Reddb());
    // The column count comes back from the table.
    EXPECT_EQ(fresh.grid.GetColS(), 2);
    Rows read;
    for (int row = 0; row < fresh.grid.GetRowS(); ++row)
        read.push_back(fresh.grid.GetRowData(row));
    EXPECT_EQ(read, rows);
}

TEST_F(Persistence, ExtraGridColumnsAreNamedByTheirIndex) {
    // With no column names, every grid column is named "KQ" plus its index.
    table.columns.clear();
    table.table = "KQBLKLINE";
    fillGrid({{"a", "b", "c"}});
    ASSERT_TRUE(table.Writedb());
    EXPECT_EQ(table.columns, (cad::StringArray{"KQ0", "KQ1", "KQ2"}));
    const Rows info = queryRows(table.dbFile, "SELECT name FROM pragma_table_info('KQBLKLINE')");
    EXPECT_EQ(info, (Rows{{"KQ0"}, {"KQ1"}, {"KQ2"}}));

    // One name for three columns: the missing names use the column's index, so they are KQ1 and
    // KQ2, not KQ0 and KQ1.
    table.columns = {"PTYPE"};
    table.table = "KQPIP";
    ASSERT_TRUE(table.Writedb());
    EXPECT_EQ(table.columns, (cad::StringArray{"PTYPE", "KQ1", "KQ2"}));
}

TEST_F(Persistence, ARewriteThatFailsKeepsTheOldRowsAndIsReported) {
    fillGrid({{"KBG", "KBG16"}, {"DG", "DG20"}});
    ASSERT_TRUE(table.Writedb());

    // Another program holds the database for writing while the table is rewritten.
    trelmo::SqliteDatabase other;
    ASSERT_EQ(other.open(table.dbFile), 0);
    ASSERT_EQ(other.execute("BEGIN IMMEDIATE"), 0);
    fillGrid({{"PVC", "PVC25"}});
    // The other connection holds the write lock, so the rewrite fails and the two earlier rows
    // stay.
    EXPECT_FALSE(table.Writedb());
    ASSERT_EQ(other.execute("ROLLBACK"), 0);

    EXPECT_EQ(rowsOf("KQPIP"), (Rows{{"KBG", "KBG16"}, {"DG", "DG20"}}));
    EXPECT_NE(shared::CommandLine::instance().transcript().find("KQPIP"), std::string::npos);
}

TEST_F(Persistence, CheckCreatesOnlyAMissingTable) {
    runSql(table.dbFile, {"CREATE TABLE KQPIP (A, B, C)", "INSERT INTO KQPIP VALUES ('1','2','3')"});
    fillGrid({{"x", "y", "z", "w"}});
    // The table already exists, so nothing changes: columns keep their two names even though the
    // grid has four and the table three, and the row is untouched.
    table.CheckTbale();
    EXPECT_EQ(table.columns.size(), 2u);
    EXPECT_EQ(rowsOf("KQPIP"), (Rows{{"1", "2", "3"}}));

    table.table = "NEWTABLE";
    table.CheckTbale();
    // For a new table the names are extended to the grid's four columns by index, and a table of
    // four columns is created.
    EXPECT_EQ(table.columns, (cad::StringArray{"PTYPE", "PNAME", "KQ2", "KQ3"}));
    EXPECT_EQ(queryRows(table.dbFile, "SELECT name FROM pragma_table_info('NEWTABLE')").size(), 4u);
}

TEST_F(Persistence, DrawingTableRoundTripsAndAnEmptyGridRemovesIt) {
    // Nothing has been stored with the drawing yet.
    EXPECT_FALSE(table.getthisfile());
    const Rows rows = {{"it's", "a;b|c"}, {"KBG", "KBG20"}};
    fillGrid(rows);
    // setthisfile stores the grid's rows with the drawing; the grid is then cleared so that
    // getthisfile must refill it.
    table.setthisfile();
    table.grid.clear();
    ASSERT_TRUE(table.getthisfile());
    EXPECT_EQ(gridRows(), rows);

    table.grid.clear();
    // Storing an empty grid removes the drawing table, so the next read finds nothing and the grid
    // stays empty.
    table.setthisfile();
    EXPECT_FALSE(table.getthisfile());
    EXPECT_EQ(table.grid.GetRowS(), 0);
}

} // namespace
