/*
 * Checks plain spreadsheet records: a cell's defaults and copies, the letters for a column number,
 * the two corner names an hbcell range builds from its columns and rows, and that a copied sheet
 * shares no data with its source.
 */
#include "services/CKQExcelData.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SpreadsheetRecordsTest, ADefaultCellIsAnEmptyTextAndCopiesKeepEveryMember) {
    const CKQExcelCellData empty;
    EXPECT_EQ(empty.type, 0);
    EXPECT_EQ(empty.text, "");
    EXPECT_EQ(empty.text2, "");

    CKQExcelCellData cell;
    cell.type = 2;
    cell.text = "t";
    cell.ivalue = 7;
    cell.dvalue = 1.5;
    cell.text2 = "second";
    const CKQExcelCellData copy(cell);
    CKQExcelCellData assigned;
    assigned = cell;
    for (const CKQExcelCellData* c : {&copy, static_cast<const CKQExcelCellData*>(&assigned)}) {
        EXPECT_EQ(c->type, 2);
        EXPECT_EQ(c->text, "t");
        EXPECT_EQ(c->ivalue, 7);
        EXPECT_EQ(c->dvalue, 1.5);
        EXPECT_EQ(c->text2, "second");
    }
}

// Numbers are 1-based, so 27 is the first two-letter name AA; anything below 1 gives A and
// anything above 256 gives IV.
TEST(SpreadsheetRecordsTest, ColumnLettersAreClampedToTheOldSheetWidth) {
    const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"}, {27, "AA"},  {52, "AZ"},
                                                 {256, "IV"}, {0, "A"},  {300, "IV"}, {-5, "A"}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(hbcell::ExcelColNoToName(column), letters) << column;
}

struct CornerCase {
    int col1, col2, row1, row2;
    const char* name1;
    const char* name2;
};

// setdata takes 0-based columns and rows: column 0 with row 3 names A4. Columns are clamped as in
// ExcelColNoToName, while rows are not: INT_MAX plus one shows as 2147483648 without wrapping.
TEST(SpreadsheetRecordsTest, SetdataNamesBothCorners) {
    const CornerCase cases[] = {
        {0, 2, 3, 4, "A4", "C5"},
        {0, 0, 0, 0, "A1", "A1"},
        {255, 300, 0, 9, "IV1", "IV10"},
        {-1, 1, 0, 0, "A1", "B1"},
        {INT_MAX, 0, INT_MAX, 0, "IV2147483648", "A1"},
    };
    for (const CornerCase& c : cases) {
        hbcell range;
        EXPECT_EQ(range.name1, "");
        EXPECT_EQ(range.name2, "");
        range.col1 = c.col1;
        range.col2 = c.col2;
        range.row1 = c.row1;
        range.row2 = c.row2;
        range.setdata();
        EXPECT_EQ(range.name1, c.name1);
        EXPECT_EQ(range.name2, c.name2);
    }
}

// The sheet's rows and merges are copied deeply, so changing a copy or an element of an assigned
// vector leaves the source unchanged.
TEST(SpreadsheetRecordsTest, ACopiedSheetIsIndependentOfItsSource) {
    CKQExcelData sheet;
    EXPECT_TRUE(sheet.name.empty() && sheet.rows.empty() && sheet.merges.empty());
    sheet.name = "统计";
    sheet.rows.assign(2, std::vector<CKQExcelCellData>(3));
    sheet.rows[1][2].text = "original";
    sheet.merges.push_back(hbcell{});
    sheet.merges[0].col2 = 2;

    CKQExcelData copy(sheet);
    std::vector<CKQExcelData> sheets{sheet};
    std::vector<CKQExcelData> assigned;
    assigned = sheets;
    copy.rows[1][2].text = "changed";
    copy.merges[0].col2 = 5;
    assigned[0].rows[1][2].text = "changed too";

    EXPECT_EQ(sheet.rows[1][2].text, "original");
    EXPECT_EQ(sheet.merges[0].col2, 2);
    EXPECT_EQ(sheets[0].rows[1][2].text, "original");
    EXPECT_EQ(copy.name, "统计");
    EXPECT_EQ(copy.rows.size(), 2u);
}

} // namespace
