// The configuration arrays in the project's "KORVA.db": tables seeded from the array's text when they
// have no rows, records read from the rows, changed tables written back in one transaction, and a
// rewrite that fails keeping the old rows.

#include "StoreProject.h"

#include "config/BLineFSarr.h"
#include "config/Blayerarr.h"
#include "config/BuiltInDefaults.h"
#include "config/CRoomCFGArray.h"
#include "config/DbPiparr.h"
#include "config/EntCountarr.h"
#include "config/EntDBarr.h"
#include "services/CIniFileEx.h"
#include "services/SqliteDatabase.h"

#include "shared/CommandLine.h"

#include <functional>

namespace {

using testsupport::queryRows;
using testsupport::runSql;
using Rows = std::vector<std::vector<std::string>>;

// Tests the table-backed configuration arrays against the project's SQLite file "KORVA.db". Arrays
// load through db2class and write through class2db and Writedb, and each check then reads the file
// itself with queryRows, so it sees what any later reader would see. The fixture comes from
// StoreProject, whose projectFile gives paths inside the project folder. rowsOf and columnsOf read
// a table's rows and column names. Several tests load a second, fresh array on the same file, so
// what they check is the stored rows and not the first array's memory.
class ArrayTables : public testsupport::StoreProject {
protected:
    // The table name is quoted as an SQL identifier before it is joined into the statement; each
    // row comes back as text cells in column order, ready to compare with literal rows.
    Rows rowsOf(const std::string& table) {
        return queryRows(projectFile("KORVA.db"),
                         "SELECT * FROM " + trelmo::SqliteDatabase::quoteIdentifier(table));
    }
    cad::StringArray columnsOf(const std::string& table) {
        cad::StringArray names;
        for (const auto& row :
             queryRows(projectFile("KORVA.db"), "SELECT name FROM pragma_table_info('" + table + "')"))
            names.push_back(row[0]);
        return names;
    }
};

// One table-backed array with a built-in default, loaded on a new project.
struct NewProjectCase {
    // Table name checked in "KORVA.db".
    const char* table;
    // INI section whose KQDATA key must afterwards hold the array's text; for BLineFS it is
    // KQFCMODE, not the table name.
    const char* section;
    cad::StringArray columns;
    // Expected count, used both for the loaded records and for the stored rows.
    std::size_t rows;
    cad::StringArray firstRow;
    // Runs db2class on a fresh array; the number of its records and its text.
    std::function<std::pair<std::size_t, std::string>()> load;
};

// Wraps db2class for one array type so a single loop can check arrays of unrelated types through
// the same function type.
template <class Array> std::pair<std::size_t, std::string> loadTable() {
    Array array;
    array.db2class();
    return {array.records.size(), array.text};
}

// On a new project every table is empty, so db2class seeds it from the built-in default, and the
// same text also ends up in "kqcfg.ini".
TEST_F(ArrayTables, ANewProjectGetsItsTablesAndIniValuesFromTheDefaults) {
    const NewProjectCase cases[] = {
        {"KQLAYER",
         "KQLAYER",
         {"LSYNAME", "LSYJC", "LNAME", "LCO", "LLINETYPE"},
         16,
         {"室外管路系统", "CPS", "00-桥架管路", "1", "Continuous"},
         loadTable<Blayerarr>},
        {"BLineFS",
         "KQFCMODE",
         {"NAMEJC", "FSDATA"},
         28,
         {"ACC", "暗敷设在不能进人的吊顶内"},
         loadTable<BLineFSarr>},
        {"KQPIP", "KQPIP", {"PTYPE", "PNAME"}, 8, {"KBG", "KBG16"}, loadTable<DbPiparr>},
        {"KQROOMCFG",
         "KQROOMCFG",
         {"SYNAME", "ROOMNAME", "ISSHOW", "RWEIGHT"},
         14,
         {"0", "楼层&编号", "1", "80"},
         loadTable<CRoomCFGArray>},
    };
    for (const NewProjectCase& c : cases) {
        const auto [records, text] = c.load();
        EXPECT_EQ(records, c.rows) << c.table;
        EXPECT_EQ(columnsOf(c.table), c.columns) << c.table;
        const Rows rows = rowsOf(c.table);
        // ASSERT rather than EXPECT, because rows.front() on an empty result would be undefined.
        ASSERT_EQ(rows.size(), c.rows) << c.table;
        EXPECT_EQ(rows.front(), c.firstRow) << c.table;
        EXPECT_EQ(CIniFileEx::ReadKey(c.section, "KQDATA", "", projectFile("kqcfg.ini")), text) << c.table;
    }
}

// db2class appends to records instead of replacing them: the 8 default rows become 16 records, and
// record 8 is again the first default row ("KBG16"). The table still holds 8 rows, so a reload
// that does not clear records duplicates them only in memory.
TEST_F(ArrayTables, LoadingATableWithRowsTwiceAppendsItsRowsTwice) {
    DbPiparr conduits;
    conduits.db2class();
    conduits.db2class();
    ASSERT_EQ(conduits.records.size(), 16u);
    EXPECT_EQ(conduits.records[8].PNAME, "KBG16");
    EXPECT_EQ(rowsOf("KQPIP").size(), 8u);
}

TEST_F(ArrayTables, AChangedTableReadsBackEqualInAFreshArray) {
    EntDBarr blocks;
    blocks.db2class();
    // The block table has no built-in default, so a new project gives no records.
    EXPECT_TRUE(blocks.records.empty());
    blocks.records.resize(2);
    // The apostrophe here and the ";" and "|" in BPLNOTE check that the values reach the table as
    // plain data.
    blocks.records[0].BBNAME = "301-it's";
    blocks.records[0].BPLNOTE = "RVS;2|1.0";
    blocks.records[0].BSHOWID = 301;
    blocks.records[1].BBNAME = "12-地插";
    blocks.records[1].BSYJC = "PDS";
    blocks.records[1].BSHOWID = -4;
    // class2db fills each record's row from its fields; Writedb then replaces the table's rows
    // with them.
    blocks.class2db();
    ASSERT_TRUE(blocks.Writedb());

    EntDBarr fresh;
    fresh.db2class();
    ASSERT_EQ(fresh.records.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(fresh.records[i].class2db(), blocks.records[i].row) << i;
    EXPECT_EQ(fresh.records[1].BSHOWID, -4);
    // BSHOWH was never set and reads back as "0".
    EXPECT_EQ(fresh.records[0].BSHOWH, "0");
}

// KQBLOCK is empty, so db2class seeds it from the text that RedFile read from the INI value.
TEST_F(ArrayTables, AnEmptyBlockTableIsSeededFromTheIniValue) {
    CIniFileEx::WriteKey("KQBLOCK", "KQDATA",
                         "PAS;301-喇叭;喇叭;个;吸顶;RVS;SC;1;|PDS;12-地插;地插;个;;;;0;|",
                         projectFile("kqcfg.ini"));
    EntDBarr blocks;
    blocks.RedFile();
    blocks.db2class();
    // sortdata reorders only the records: "12-地插" comes first in memory, while the stored rows
    // keep the text's order. Each row has eleven cells from eight pieces; the ninth holds 301 or
    // 12, the number that opens the block name, and the last two hold "0".
    blocks.sortdata();
    ASSERT_EQ(blocks.records.size(), 2u);
    EXPECT_EQ(blocks.records[0].BBNAME, "12-地插");
    EXPECT_EQ(rowsOf("KQBLOCK"),
              (Rows{{"PAS", "301-喇叭", "喇叭", "个", "吸顶", "RVS", "SC", "1", "301", "0", "0"},
                    {"PDS", "12-地插", "地插", "个", "", "", "", "0", "12", "0", "0"}}));
}

TEST_F(ArrayTables, AnEmptyCountingTableIsSeededWithoutDuplicatesOrNamelessBlocks) {
    EntCountarr counted;
    // Four pieces: the one with an empty first field and the second "A" are dropped, so only A and
    // B are stored.
    counted.text = "A;a;;;;;|;b;;;;;|B;b;;;;;|A;again;;;;;|";
    counted.db2class();
    ASSERT_EQ(counted.records.size(), 2u);
    EXPECT_EQ(rowsOf("KQCOUNTBLOCK"), (Rows{{"A", "a", "", "", "", ""}, {"B", "b", "", "", "", ""}}));

    EntCountarr fresh;
    // The table now has rows, so this text is ignored and the two stored rows are loaded instead.
    fresh.text = "C;c;;;;;|";
    fresh.db2class();
    ASSERT_EQ(fresh.records.size(), 2u);
    EXPECT_EQ(fresh.records[1].BBNAME, "B");
}

TEST_F(ArrayTables, RowsShorterThanTheRecordGiveEmptyTextsAndZeros) {
    // The table has only two columns, so the three fields without a column must take their empty
    // values.
    runSql(projectFile("KORVA.db"),
           {"CREATE TABLE KQLAYER (LSYNAME, LSYJC)", "INSERT INTO KQLAYER VALUES ('广播系统', 'PAS')"});
    Blayerarr layers;
    layers.db2class();
    ASSERT_EQ(layers.records.size(), 1u);
    EXPECT_EQ(layers.records[0].LSYJC, "PAS");
    EXPECT_EQ(layers.records[0].LNAME, "");
    EXPECT_EQ(layers.records[0].LCO, 0);
}

TEST_F(ArrayTables, ARewriteThatFailsKeepsTheOldRows) {
    CRoomCFGArray items;
    items.db2class();
    // Cuts the 14 default items down to one, so a rewrite that went through would change the row
    // count.
    items.records.resize(1);
    items.class2db();

    // Another program holds the database for writing while the table is rewritten.
    trelmo::SqliteDatabase other;
    ASSERT_EQ(other.open(projectFile("KORVA.db")), 0);
    // BEGIN IMMEDIATE takes the write lock on the file, so Writedb's transaction cannot start;
    // ROLLBACK frees the file again before the rows are checked.
    ASSERT_EQ(other.execute("BEGIN IMMEDIATE"), 0);
    EXPECT_FALSE(items.Writedb());
    ASSERT_EQ(other.execute("ROLLBACK"), 0);

    // The 14 default rows are still there, and the report names the table.
    EXPECT_EQ(rowsOf("KQROOMCFG").size(), 14u);
    EXPECT_NE(shared::CommandLine::instance().transcript().find("KQROOMCFG"), std::string::npos);
}

} // namespace
