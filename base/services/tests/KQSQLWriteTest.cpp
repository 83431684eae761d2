/*
 * Tests KQSQL::AData and the table helpers. A writer collects values with PutCollect, closes each
 * row with Adddata, and replaces the rows of a table when updata is called. The form with a column
 * list rebuilds the table with those columns. Each test seeds a two-row table and checks the table
 * afterwards through GData.
 */
#include "services/KQSQL.h"
#include "services/tests/DataTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using testsupport::runSql;
using testsupport::TempFolder;
using Rows = std::vector<std::vector<std::string>>;

// First and Next are used as a do-while, so an empty result yields no rows.
Rows readAll(const std::string& path, const std::string& sql) {
    KQSQL::GData data(path, sql);
    Rows rows;
    if (data.First()) {
        do {
            // Each row reads every column up to GetColCount.
            auto& row = rows.emplace_back();
            for (int col = 0; col < data.GetColCount(); ++col)
                row.push_back(data.GetCollect(col));
        } while (data.Next());
    }
    return rows;
}

cad::StringArray columnsOf(const std::string& path, const std::string& table) {
    cad::StringArray names;
    for (const auto& row : readAll(path, "SELECT name FROM pragma_table_info('" + table + "')"))
        names.push_back(row[0]);
    return names;
}

void addRows(KQSQL::AData& writer, const Rows& rows) {
    for (const auto& row : rows) {
        for (size_t col = 0; col < row.size(); ++col)
            writer.PutCollect(static_cast<int>(col), row[col]);
        writer.Adddata();
    }
}

class KQSQLWriteTest : public ::testing::Test {
protected:
    // Both columns are varchar(255), and the two seed rows are what must survive any failed write.
    void SetUp() override {
        runSql(m_db,
               {"CREATE TABLE parts (id varchar(255), Name varchar(255))",
                "INSERT INTO parts VALUES ('old1', '旧一')", "INSERT INTO parts VALUES ('old2', '旧二')"});
    }

    Rows parts() const { return readAll(m_db, "SELECT id, Name FROM parts ORDER BY rowid"); }

    const Rows m_oldRows = {{"old1", "旧一"}, {"old2", "旧二"}};
    // m_folder must come before m_db, whose initializer uses it.
    TempFolder m_folder;
    std::string m_db = m_folder.file("write.db");
};

TEST_F(KQSQLWriteTest, RowsReplaceTheTablesRows) {
    KQSQL::AData writer(m_db, "parts");
    // Column names match without regard to case, so "name" fills Name.
    writer.PutCollect("name", "电缆");
    // An unknown name lands in the first column, as the expected id "first column" shows.
    writer.PutCollect("nosuch", "first column");
    writer.Adddata();
    // A number is stored as text, and the next Adddata starts an empty row, so nothing carries
    // over from the previous one.
    writer.PutCollect(1, -5);
    writer.Adddata();
    writer.Adddata();
    ASSERT_TRUE(writer.updata());
    // The old rows are gone: the write replaces the table's contents rather than appending to
    // them.
    EXPECT_EQ(parts(), (Rows{{"first column", "电缆"}, {"", "-5"}, {"", ""}}));
}

TEST_F(KQSQLWriteTest, ValuesWithQuotesAndStatementTextsGoInUnchanged) {
    const Rows rows = {{"O'Brien", "it''s"}, {"'); DROP TABLE parts; --", "\"双引号\""}};
    KQSQL::AData writer(m_db, "parts");
    addRows(writer, rows);
    ASSERT_TRUE(writer.updata());
    EXPECT_EQ(parts(), rows);
}

TEST_F(KQSQLWriteTest, AFailureMidwayKeepsEveryOldRowAndIsReported) {
    // The trigger aborts on the 151st insert, partway through the rewrite.
    runSql(m_db, {"CREATE TRIGGER refuse BEFORE INSERT ON parts WHEN NEW.id = '150' "
                  "BEGIN SELECT RAISE(ABORT, 'row 150 refused'); END"});
    {
        KQSQL::AData writer(m_db, "parts");
        for (int i = 0; i < 200; ++i) {
            writer.PutCollect(0, i);
            writer.PutCollect(1, "新" + std::to_string(i));
            writer.Adddata();
        }
        EXPECT_FALSE(writer.updata());
        // The old rows are intact both while the writer lives and after it is destroyed, so the
        // whole rewrite is undone as one.
        EXPECT_EQ(parts(), m_oldRows);
    }
    EXPECT_EQ(parts(), m_oldRows);
}

TEST_F(KQSQLWriteTest, ManyRowsGoInInTheirOrder) {
    Rows rows;
    for (int i = 0; i < 250; ++i)
        rows.push_back({std::to_string(i), "第" + std::to_string(i) + "行"});
    KQSQL::AData writer(m_db, "parts");
    addRows(writer, rows);
    ASSERT_TRUE(writer.updata());
    EXPECT_EQ(parts(), rows);
}

TEST_F(KQSQLWriteTest, ASecondUpdataWritesTheEarlierRowsAgain) {
    KQSQL::AData writer(m_db, "parts");
    addRows(writer, {{"a", "1"}});
    ASSERT_TRUE(writer.updata());
    addRows(writer, {{"b", "2"}});
    ASSERT_TRUE(writer.updata());
    // The writer keeps every row added since it was made, so the second updata writes "a" again
    // before "b".
    EXPECT_EQ(parts(), (Rows{{"a", "1"}, {"a", "1"}, {"b", "2"}}));
}

TEST_F(KQSQLWriteTest, AWriterThatNeverWroteLeavesTheTableEmpty) {
    {
        KQSQL::AData writer(m_db, "parts");
        addRows(writer, {{"never", "written"}});
    }
    // The table is left empty with its columns kept, even though updata never ran.
    EXPECT_TRUE(parts().empty());
    EXPECT_EQ(columnsOf(m_db, "parts"), (cad::StringArray{"id", "Name"}));
}

TEST_F(KQSQLWriteTest, CopiesShareOneRewrite) {
    {
        KQSQL::AData writer(m_db, "parts");
        addRows(writer, {{"kept", "行"}});
        KQSQL::AData copy(writer);
        ASSERT_TRUE(writer.updata());
    }
    // Destroying the copy after the write neither undoes it nor writes the rows a second time.
    EXPECT_EQ(parts(), (Rows{{"kept", "行"}}));
}

TEST_F(KQSQLWriteTest, AClosedWriterWritesNothing) {
    KQSQL::AData writer(m_db, "parts");
    addRows(writer, {{"x", "y"}});
    ASSERT_TRUE(writer.updata());
    writer.close();
    EXPECT_FALSE(writer.updata());
    EXPECT_EQ(parts(), (Rows{{"x", "y"}}));
}

TEST_F(KQSQLWriteTest, AMissingTableCannotBeWritten) {
    KQSQL::AData writer(m_db, "nowhere");
    addRows(writer, {{"x"}});
    // With no table to write to, updata returns false.
    EXPECT_FALSE(writer.updata());
}

TEST_F(KQSQLWriteTest, TheFormWithColumnsRebuildsTheTableInOneTransaction) {
    KQSQL::AData writer(m_db, "parts", {"楼名", "count"});
    // "COUNT" matches the new column "count" without regard to case.
    writer.PutCollect("COUNT", 3);
    writer.PutCollect("楼名", "一号楼");
    writer.Adddata();
    ASSERT_TRUE(writer.updata());
    EXPECT_EQ(columnsOf(m_db, "parts"), (cad::StringArray{"楼名", "count"}));
    EXPECT_EQ(readAll(m_db, "SELECT * FROM parts"), (Rows{{"一号楼", "3"}}));
}

TEST_F(KQSQLWriteTest, TheFormWithColumnsKeepsTheOldTableWhenTheNewOneCannotBeMade) {
    // The names "a" and "A" differ only in case, so the new table cannot be created; the old
    // columns and rows are kept.
    KQSQL::AData writer(m_db, "parts", {"a", "A"});
    addRows(writer, {{"x", "y"}});
    EXPECT_FALSE(writer.updata());
    EXPECT_EQ(columnsOf(m_db, "parts"), (cad::StringArray{"id", "Name"}));
    EXPECT_EQ(parts(), m_oldRows);
}

TEST_F(KQSQLWriteTest, TheFormWithColumnsCreatesAMissingTableEvenWithoutRows) {
    { KQSQL::AData writer(m_db, "fresh", {"a", "b"}); }
    EXPECT_EQ(columnsOf(m_db, "fresh"), (cad::StringArray{"a", "b"}));
}

TEST_F(KQSQLWriteTest, CreatTableMakesTextColumnsOnce) {
    const cad::StringArray columns = {"楼名", "group", "AAA0"};
    EXPECT_TRUE(KQSQL::CreatTable(m_db, "COUNTTTD", columns));
    EXPECT_EQ(columnsOf(m_db, "COUNTTTD"), columns);
    // Every column created is varchar(255).
    EXPECT_EQ(readAll(m_db, "SELECT type FROM pragma_table_info('COUNTTTD')"),
              (Rows{{"varchar(255)"}, {"varchar(255)"}, {"varchar(255)"}}));
    // The call fails for a table that already exists, for an empty column list and for a path that
    // cannot be opened.
    EXPECT_FALSE(KQSQL::CreatTable(m_db, "COUNTTTD", columns));
    EXPECT_FALSE(KQSQL::CreatTable(m_db, "none", {}));
    EXPECT_FALSE(KQSQL::CreatTable(m_folder.file("no/such/folder.db"), "t", columns));
}

// A database nobody may write, or a new one in a folder nobody may write, is read but not written,
// by the superuser too.
TEST_F(KQSQLWriteTest, AFileNobodyMayWriteIsReadButNotWritten) {
    ::chmod(m_db.c_str(), 0444);
    {
        KQSQL::AData writer(m_db, "parts");
        addRows(writer, {{"new", "新"}});
        EXPECT_FALSE(writer.updata());
    }
    // CreatTable also fails on the read-only file, and the seed rows stay unchanged.
    EXPECT_FALSE(KQSQL::CreatTable(m_db, "fresh", {"a"}));
    EXPECT_EQ(parts(), m_oldRows);
    ::chmod(m_db.c_str(), 0644);

    ::chmod(m_folder.path().c_str(), 0555);
    EXPECT_FALSE(KQSQL::CreatTable(m_folder.file("new.db"), "t", {"a"}));
    // A failed create in a read-only folder leaves no new file behind.
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("new.db")));
    ::chmod(m_folder.path().c_str(), 0755);
}

TEST_F(KQSQLWriteTest, DelTabledataRemovesTheTable) {
    EXPECT_TRUE(KQSQL::delTabledata(m_db, "parts"));
    KQSQL::GData data(m_db, "SELECT * FROM parts");
    // Reading a dropped table gives no columns, and dropping it a second time returns false.
    EXPECT_EQ(data.GetColCount(), 0);
    EXPECT_TRUE(columnsOf(m_db, "parts").empty());
    EXPECT_FALSE(KQSQL::delTabledata(m_db, "parts"));
}

} // namespace
