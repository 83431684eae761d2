// Data tables: typed columns and rows in order, the refusals that keep every row one cell per
// column, and the open rules.

#include "DataTestDrawing.h"

#include "cad/ObjectPtr.h"
#include "cad/data/DataTable.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;

// Registers the classes before each test and gives it a fresh database.
class DataTableTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::registerClasses(); }
    Database db;
};

// Every cell of every row; each getCellAt inside the table must succeed.
std::vector<std::vector<DataCell>> cellsOf(const DataTable& table) {
    std::vector<std::vector<DataCell>> rows(table.numRows());
    for (int r = 0; r < table.numRows(); ++r)
        for (int c = 0; c < table.numColumns(); ++c) {
            DataCell cell;
            EXPECT_EQ(table.getCellAt(r, c, cell), Status::Ok);
            rows[r].push_back(cell);
        }
    return rows;
}

TEST_F(DataTableTest, KeepsColumnsAndRowsInOrderAndRemovesRows) {
    ObjectId id = testsupport::addTable(
        db, "T", "表一", {{DataCellType::Text, "0"}, {DataCellType::Integer, "1"}},
        {{DataCell("a"), DataCell(1)}, {DataCell("b"), DataCell(2)}, {DataCell("c"), DataCell(3)}});
    ObjectPtr<DataTable> table(id, OpenMode::ForWrite);
    EXPECT_EQ(table->tableName(), "表一");
    EXPECT_EQ(table->columnName(1), "1");
    EXPECT_EQ(table->columnType(1), DataCellType::Integer);
    // Text is type number 3, the host's number.
    EXPECT_EQ(static_cast<int>(table->columnType(0)), 3);
    EXPECT_EQ(table->columnName(2), "");
    EXPECT_EQ(table->columnType(-1), DataCellType::Unknown);

    EXPECT_EQ(table->removeRowAt(1), Status::Ok);
    // After one removal only rows 0 and 1 remain, so 2 is out of range.
    EXPECT_EQ(table->removeRowAt(2), Status::InvalidIndex);
    EXPECT_EQ(cellsOf(*table), (std::vector<std::vector<DataCell>>{{DataCell("a"), DataCell(1)},
                                                                   {DataCell("c"), DataCell(3)}}));

    // A new column reaches the rows already there as an empty cell of its type.
    EXPECT_EQ(table->appendColumn(DataCellType::Real, "2"), Status::Ok);
    DataCell cell;
    EXPECT_EQ(table->getCellAt(1, 2, cell), Status::Ok);
    // The new Real column gives row 1 the cell 0.0.
    EXPECT_EQ(cell, DataCell(0.0));
    // Two rows and three columns now, so row 2, column 3 and row -1 are all outside.
    EXPECT_EQ(table->getCellAt(2, 0, cell), Status::InvalidIndex);
    EXPECT_EQ(table->getCellAt(0, 3, cell), Status::InvalidIndex);
    EXPECT_EQ(table->getCellAt(-1, 0, cell), Status::InvalidIndex);
}

TEST_F(DataTableTest, RefusesRowsThatDoNotFitTheColumns) {
    ObjectId id =
        testsupport::addTable(db, "T", "T", {{DataCellType::Text, "0"}, {DataCellType::Real, "1"}}, {});
    ObjectPtr<DataTable> table(id, OpenMode::ForWrite);
    struct Case {
        const char* what;
        std::vector<DataCell> row;
        bool validate;
        Status expected;
    };
    const Case cases[] = {
        {"short row", {DataCell("a")}, false, Status::InvalidInput},
        {"long row", {DataCell("a"), DataCell(1.0), DataCell("x")}, false, Status::InvalidInput},
        {"wrong type, validated", {DataCell("a"), DataCell("1.5")}, true, Status::InvalidInput},
        {"wrong type, not validated", {DataCell("a"), DataCell("1.5")}, false, Status::Ok},
        {"fitting row, validated", {DataCell("b"), DataCell(2.5)}, true, Status::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table->appendRow(c.row, c.validate), c.expected) << c.what;
    // Only the two Ok cases were appended.
    EXPECT_EQ(table->numRows(), 2);
}

TEST_F(DataTableTest, ChangesOnlyWhenOpenForWrite) {
    ObjectId id = testsupport::addTable(db, "T", "T", {{DataCellType::Text, "0"}}, {{DataCell("a")}});
    // Open for read, so checkWritable refuses every change.
    ObjectPtr<DataTable> table(id, OpenMode::ForRead);
    EXPECT_EQ(table->setTableName("U"), Status::NotOpenForWrite);
    EXPECT_EQ(table->appendColumn(DataCellType::Text, "1"), Status::NotOpenForWrite);
    EXPECT_EQ(table->appendRow({DataCell("b")}, true), Status::NotOpenForWrite);
    EXPECT_EQ(table->removeRowAt(0), Status::NotOpenForWrite);
    // Nothing changed after the refusals.
    EXPECT_EQ(table->tableName(), "T");
    EXPECT_EQ(table->numRows(), 1);
    EXPECT_EQ(table->numColumns(), 1);
}

TEST(DataCellTest, GivesItsValueOnlyAsItsOwnType) {
    EXPECT_EQ(DataCell(7).integer(), 7);
    EXPECT_EQ(DataCell(7).text(), "");
    EXPECT_EQ(DataCell("7").integer(), 0);
    EXPECT_EQ(DataCell("7").text(), "7");
    EXPECT_EQ(DataCell(2.5).real(), 2.5);
    EXPECT_EQ(DataCell(2.5).type(), DataCellType::Real);
    EXPECT_EQ(DataCell().type(), DataCellType::Unknown);
    // A null C string makes an empty text cell.
    EXPECT_EQ(DataCell(static_cast<const char*>(nullptr)).text(), "");
}

} // namespace
