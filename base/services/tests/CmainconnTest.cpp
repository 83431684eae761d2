/*
 * Checks the table listing of the Cmainconn singleton against a database file prepared with plain
 * SQL. The fixture closes the shared connection after each test, so the next one starts from a
 * closed state.
 */
#include "services/Cmainconn.h"
#include "services/tests/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::runSql;
using testsupport::TempFolder;

class CmainconnTest : public ::testing::Test {
protected:
    void TearDown() override { Cmainconn::instance()->close(); }

    TempFolder m_folder;
    // m_folder is declared first, so it already exists when this initializer asks it for a file
    // path.
    std::string m_db = m_folder.file("conn.db");
};

TEST_F(CmainconnTest, OnlyOrdinaryTablesAreListed) {
    runSql(m_db, {"CREATE TABLE Orders (id INTEGER PRIMARY KEY AUTOINCREMENT, item TEXT)",
                  "CREATE VIEW recent AS SELECT * FROM Orders", "CREATE TABLE \" 客户 \" (name TEXT)"});
    Cmainconn* conn = Cmainconn::instance();
    ASSERT_EQ(conn, Cmainconn::instance());
    ASSERT_TRUE(conn->open(m_db));

    // Only the two ordinary tables count; the view and the sqlite_sequence table that
    // AUTOINCREMENT creates are left out.
    EXPECT_EQ(conn->GetAllTableName(), 2);
    EXPECT_TRUE(conn->isadotable("Orders"));
    // The name is found without the spaces around it, while "orders" shows that matching is
    // case-sensitive.
    EXPECT_TRUE(conn->isadotable("客户"));
    EXPECT_FALSE(conn->isadotable("orders"));
    EXPECT_FALSE(conn->isadotable("recent"));
    EXPECT_FALSE(conn->isadotable("sqlite_sequence"));
}

TEST_F(CmainconnTest, AConnectionThatIsNotOpenListsNothing) {
    runSql(m_db, {"CREATE TABLE Orders (id TEXT)"});
    Cmainconn* conn = Cmainconn::instance();
    ASSERT_TRUE(conn->open(m_db));
    ASSERT_EQ(conn->GetAllTableName(), 1);

    conn->close();
    // After closing, the list is empty and no name matches.
    EXPECT_EQ(conn->GetAllTableName(), 0);
    EXPECT_FALSE(conn->isadotable("Orders"));
}

} // namespace
