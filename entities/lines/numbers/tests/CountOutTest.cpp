// Counting number-line records through the scratch database into sheets.

#include "LineFixture.h"

#include "entities/PardelFolders.h"
#include "entities/lines/numbers/FNUMCountOut.h"

#include "services/KQSQL.h"

#include "os/Files.h"
#include "shared/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every test here works on the scratch database over the shared line-drawing fixture.
class CountOut : public testsupport::LineDrawing {};

// Fields not set keep their defaults, so each record counts in zone "A区" and room "#房间".
FNUMdata record(const std::string& floor, const std::string& countName) {
    FNUMdata r;
    r.floor = floor;
    r.countname = countName;
    return r;
}

// Every row of the query as its values joined with "|".
std::vector<std::string> rowsOf(const std::string& path, const std::string& query) {
    KQSQL::GData result(path, query);
    std::vector<std::string> rows;
    // An empty result gives no rows without moving to a first row.
    if (result.GetRowCount() == 0)
        return rows;
    result.First();
    do {
        std::string row;
        for (int col = 0; col < result.GetColCount(); ++col)
            row += (col ? "|" : "") + result.GetCollect(col);
        rows.push_back(row);
    } while (result.Next());
    return rows;
}

std::vector<std::string> texts(const std::vector<CKQExcelCellData>& row) {
    std::vector<std::string> result;
    for (const CKQExcelCellData& cell : row) {
        // Every cell must have type 0, the type the sheet fillers give all their cells.
        EXPECT_EQ(cell.type, 0);
        result.push_back(cell.text);
    }
    return result;
}

using Rows = std::vector<std::string>;
using Texts = std::vector<std::string>;

TEST_F(CountOut, HorizontalTablesGiveEachCountNameAColumnOfItsOwn) {
    std::string path;
    {
        // Made inside a scope of its own, so its destructor runs before the last check.
        FNUMCountOut out;
        path = out.m_dbpath;
        EXPECT_EQ(path, FCPathArx() + "\\kqtemp.db");
        // Three records under two count names, with "B" twice.
        out.adddata({record("1F", "B"), record("1F", "A"), record("3'F", "B")});
        out.m_sysnames = {{"广播", "B"}};
        ASSERT_TRUE(out.writedbs());
        ASSERT_TRUE(out.writedbh());
        ASSERT_TRUE(out.writedbhall());

        // The horizontal labels follow the grouping query, here "A" before "B", whatever order the
        // records had.
        EXPECT_EQ(out.m_hnames, (Texts{"楼层", "分区", "房间", "A", "B"}));
        EXPECT_EQ(rowsOf(path, "SELECT * FROM sbase"),
                  (Rows{"1F|A区|#房间|B|1", "1F|A区|#房间|A|1", "3'F|A区|#房间|B|1"}));
        // Each record becomes one row with a 1 under its own name and an empty cell under the
        // other: the first record, "B", gives "" for "A" and 1 for "B".
        EXPECT_EQ(rowsOf(path, "SELECT * FROM hbase"),
                  (Rows{"1F|A区|#房间||1", "1F|A区|#房间|1|", "3'F|A区|#房间||1"}));

        // The caller's pair stays first; the name it lacked is added as another system's.
        ASSERT_EQ(out.m_sysnames.size(), 2u);
        EXPECT_EQ(out.m_sysnames[1], (std::pair<std::string, std::string>{"OTH", "A"}));
        EXPECT_EQ(out.getsysname("B"), "广播");
        EXPECT_EQ(out.getsysname("A"), "OTH");
        EXPECT_EQ(out.getsysname("C"), "");
        // The caller's "B" comes before the added "A", so the count columns of "habase" are
        // swapped against those of "hbase".
        EXPECT_EQ(out.m_allnames, (Texts{"楼层", "分区", "房间", "B", "A"}));
        EXPECT_EQ(rowsOf(path, "SELECT * FROM habase"),
                  (Rows{"1F|A区|#房间|1|", "1F|A区|#房间||1", "3'F|A区|#房间|1|"}));
        // Index 3, because the three place labels come first.
        EXPECT_EQ(out.GetColid("A", out.m_hnames), 3);
        EXPECT_EQ(out.GetColid("none", out.m_hnames), 0);
        EXPECT_EQ(out.m_groupcols, 0);

        CKQExcelData vertical;
        out.getBSdata(vertical);
        EXPECT_EQ(vertical.name, "竖基本数据");
        ASSERT_EQ(vertical.rows.size(), 4u);
        // A title row, then one row per record numbered from 1, so three records give four rows.
        EXPECT_EQ(texts(vertical.rows[0]), (Texts{"'序号'", "楼层", "分区", "房间", "名称", "数量"}));
        EXPECT_EQ(texts(vertical.rows[3]), (Texts{"3", "3'F", "A区", "#房间", "B", "1"}));

        CKQExcelData horizontal;
        out.getBHdata(horizontal);
        EXPECT_EQ(horizontal.name, "横基本数据");
        ASSERT_EQ(horizontal.rows.size(), 4u);
        EXPECT_EQ(texts(horizontal.rows[0]), (Texts{"'序号'", "楼层", "分区", "房间", "A", "B"}));
        EXPECT_EQ(texts(horizontal.rows[2]), (Texts{"2", "1F", "A区", "#房间", "1", ""}));

        CKQExcelData prefixed;
        // No title row and no sheet name; the query's first column is replaced by the prefix and
        // the row number, giving "P1" and "P2".
        out.getBHdataNoTitle("SELECT '序号', 楼层 FROM sbase WHERE 名称 = 'B'", prefixed, "P");
        EXPECT_TRUE(prefixed.name.empty());
        ASSERT_EQ(prefixed.rows.size(), 2u);
        EXPECT_EQ(texts(prefixed.rows[0]), (Texts{"P1", "1F"}));
        EXPECT_EQ(texts(prefixed.rows[1]), (Texts{"P2", "3'F"}));
    }
    // The scratch file was deleted by the destructor.
    EXPECT_FALSE(os::pathExists(path));
}

TEST_F(CountOut, QuotesInEveryCountedTextAreStoredAndShownAsTheyStand) {
    FNUMCountOut out;
    FNUMdata r = record("1'F", "O'Neil's");
    r.zone = "'A";
    // A room text that would end and rewrite a statement if it were spliced into SQL text.
    r.room = "x'); DROP TABLE sbase; --";
    out.adddata({r});
    ASSERT_TRUE(out.writedbs());
    ASSERT_TRUE(out.writedbh());
    EXPECT_EQ(out.m_hnames, (Texts{"楼层", "分区", "房间", "O'Neil's"}));
    CKQExcelData vertical;
    out.getBSdata(vertical);
    ASSERT_EQ(vertical.rows.size(), 2u);
    // Every quote and the statement text come back unchanged, in both sheets.
    EXPECT_EQ(texts(vertical.rows[1]),
              (Texts{"1", "1'F", "'A", "x'); DROP TABLE sbase; --", "O'Neil's", "1"}));
    CKQExcelData horizontal;
    out.getBHdata(horizontal);
    ASSERT_EQ(horizontal.rows.size(), 2u);
    EXPECT_EQ(texts(horizontal.rows[1]), (Texts{"1", "1'F", "'A", "x'); DROP TABLE sbase; --", "1"}));
}

TEST_F(CountOut, NoRecordsGiveEmptyTablesAndSheetsWithoutLines) {
    FNUMCountOut out;
    ASSERT_TRUE(out.writedbs());
    ASSERT_TRUE(out.writedbh());
    // With no records only the three place labels remain, and "hbase" still gets its columns,
    // named A1 to A3 rather than by label.
    EXPECT_EQ(out.m_hnames, (Texts{"楼层", "分区", "房间"}));
    EXPECT_EQ(rowsOf(out.m_dbpath, "SELECT name FROM pragma_table_info('hbase')"), (Rows{"A1", "A2", "A3"}));
    EXPECT_EQ(rowsOf(out.m_dbpath, "SELECT count(*) FROM sbase"), (Rows{"0"}));
    CKQExcelData vertical;
    CKQExcelData horizontal;
    out.getBSdata(vertical);
    out.getBHdata(horizontal);
    // Not even a title row is written when the table is empty.
    EXPECT_TRUE(vertical.rows.empty());
    EXPECT_TRUE(horizontal.rows.empty());
}

TEST_F(CountOut, AStaleScratchFileIsRemovedWhenACountStarts) {
    const std::string path = FCPathArx() + "kqtemp.db";
    // Leaves a file that is not a database where the constructor looks.
    ASSERT_TRUE(os::replaceFile(path, "stale"));
    FNUMCountOut out;
    EXPECT_FALSE(os::pathExists(path));
}

TEST_F(CountOut, AFailedTableWriteWritesNoWorkbook) {
    FNUMCountOut out;
    out.adddata({record("1F", "A")});
    // A folder where the scratch file should be: nothing can be written.
    ASSERT_TRUE(os::createFolder(out.m_dbpath));
    out.dlgout();
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\n编号线统计数据未能写入临时数据库, 没有输出表格");
    // After the failure the output folder stays empty: no workbook at all.
    EXPECT_TRUE(os::listFolder(outputFolder()).empty());
    // Removed so later tests can use the path again.
    os::removeTree(out.m_dbpath);
}

} // namespace
