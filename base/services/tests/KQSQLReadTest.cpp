/*
 * Tests KQSQL::GData, which runs one query against a database file. The result is read as texts
 * through a current row, which Next and First move, and columns are found by index or by name.
 * Each test builds a small table in a temporary folder. It checks the conversions, the cursor
 * movement, the failure cases and copying.
 */
#include "services/KQSQL.h"
#include "services/tests/DataTestSupport.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::runSql;
using testsupport::TempFolder;

class KQSQLReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows hold a NULL, a REAL, a non-ASCII column name and a text with leading blanks,
        // and the empty table has a column but no rows.
        runSql(m_db, {"CREATE TABLE parts (id INTEGER, price REAL, 名称 TEXT, note TEXT)",
                      "INSERT INTO parts VALUES (1, 2.5, '电缆桥架', NULL)",
                      "INSERT INTO parts VALUES (-7, 1000, 'tray', '备注')",
                      "INSERT INTO parts VALUES (12, NULL, '  42abc', '')", "CREATE TABLE empty (a TEXT)"});
    }

    // m_folder must be declared before m_db, because m_db's initializer calls m_folder.file.
    TempFolder m_folder;
    std::string m_db = m_folder.file("read.db");
};

TEST_F(KQSQLReadTest, ValuesComeBackAsTextsWithNullAsEmpty) {
    KQSQL::GData data(m_db, "SELECT id, price, 名称, note FROM parts ORDER BY rowid");
    ASSERT_EQ(data.GetRowCount(), 3);
    ASSERT_EQ(data.GetColCount(), 4);
    EXPECT_EQ(data.GetColName(2), "名称");

    const char* expected[3][4] = {
        {"1", "2.5", "电缆桥架", ""},
        {"-7", "1000.0", "tray", "备注"},
        {"12", "", "  42abc", ""},
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(data.GetCollect(col), expected[row][col]) << row << "," << col;
        // Next returns true until the third row is current and false after it.
        EXPECT_EQ(data.Next(), row < 2);
    }
    std::string value = "stale";
    // After the loop the cursor is still on the last row, so the value comes from row 12.
    data.GetCollect("名称", value);
    EXPECT_EQ(value, "  42abc");
    // Leading blanks are skipped and the text stops at the first non-digit, so "  42abc" gives 42.
    EXPECT_EQ(data.GetCollectint("名称"), 42);
    EXPECT_EQ(data.GetCollectint(0), 12);
}

TEST_F(KQSQLReadTest, ColumnNamesMatchWithoutRegardToCase) {
    KQSQL::GData data(m_db, "SELECT id AS Code, note FROM parts ORDER BY id");
    EXPECT_EQ(data.GetCollect("CODE"), "-7");
    EXPECT_EQ(data.GetCollect("code"), "-7");
    EXPECT_EQ(data.GetCollect("NOTE"), "备注");
    EXPECT_EQ(data.GetCollect("missing"), "");
    // A missing column gives "" as text and 0 as a number.
    EXPECT_EQ(data.GetCollectint("missing"), 0);
}

TEST_F(KQSQLReadTest, TheFirstRowIsCurrentAndTheLastRowStays) {
    KQSQL::GData data(m_db, "SELECT id FROM parts ORDER BY id");
    EXPECT_EQ(data.GetCollectint(0), -7);
    ASSERT_TRUE(data.Next());
    ASSERT_TRUE(data.Next());
    // A failed Next leaves the last row current instead of moving past it.
    EXPECT_FALSE(data.Next());
    EXPECT_EQ(data.GetCollect(0), "12");
    EXPECT_EQ(data.GetCollect(1), "");
    EXPECT_EQ(data.GetCollect(-1), "");
    // First moves back to the first row after the end has been reached.
    ASSERT_TRUE(data.First());
    EXPECT_EQ(data.GetCollect(0), "-7");
}

TEST_F(KQSQLReadTest, NoRowsMeansNoColumnsWhateverTheCause) {
    const struct {
        const char* what;
        std::string path;
        const char* sql;
    } cases[] = {
        {"empty table", m_db, "SELECT * FROM empty"},
        {"missing table", m_db, "SELECT * FROM nowhere"},
        {"failed statement", m_db, "SELEC id FROM parts"},
        {"unopenable file", m_folder.file("no/such/folder.db"), "SELECT 1"},
    };
    for (const auto& c : cases) {
        KQSQL::GData data(c.path, c.sql);
        EXPECT_EQ(data.GetRowCount(), 0) << c.what;
        EXPECT_EQ(data.GetColCount(), 0) << c.what;
        EXPECT_FALSE(data.First()) << c.what;
        EXPECT_FALSE(data.Next()) << c.what;
        EXPECT_EQ(data.GetCollect(0), "") << c.what;
        EXPECT_EQ(data.GetCollect("a"), "") << c.what;
        EXPECT_EQ(data.GetColName(0), "") << c.what;
    }
}

TEST_F(KQSQLReadTest, TheFileIsFoundWithBackslashesAndInAnyLetterCase) {
    // A backslash separator and an upper-case name still find read.db. The folder listing shows
    // that no second file was created.
    KQSQL::GData data(m_folder.path() + "\\READ.DB", "SELECT count(*) FROM parts");
    EXPECT_EQ(data.GetCollectint(0), 3);
    EXPECT_EQ(testsupport::entriesOf(m_folder.path()), std::vector<std::string>{"read.db"});
}

TEST_F(KQSQLReadTest, ACopyKeepsTheResultAfterTheOriginalIsGone) {
    auto original = std::make_unique<KQSQL::GData>(m_db, "SELECT id FROM parts ORDER BY id");
    original->Next();
    KQSQL::GData copy(*original);
    original.reset();
    // The copy was taken after one Next, so it starts on row "1". It keeps both its position and
    // its data after the original is destroyed.
    EXPECT_EQ(copy.GetCollect(0), "1");
    EXPECT_TRUE(copy.Next());
    EXPECT_EQ(copy.GetColName(0), "id");
}

} // namespace
