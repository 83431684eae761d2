/*
 * Tests how sheets load into KQExceldata, and also CExcelReader. The first row of a sheet gives
 * column names and the first column gives row names. Cells are read as trimmed display texts and
 * laid out row by row. Each test saves a workbook in a temporary folder and loads one sheet by
 * name, or several through loadSheets. It then checks the names, the values and any message boxes
 * shown. Several tests also check that no application instance is left running.
 */
#include "services/KQExceldata.h"
#include "SpreadsheetTestSupport.h"
#include "services/CExcelReader.h"
#include "testing/TempFolder.h"

#include <fstream>

namespace {

using office::Application;
using office::CellValue;

class KQExceldataTest : public testsupport::SpreadsheetTest {
protected:
    // Saves a workbook whose sheet "data" holds the texts at the given cells, and a sheet "other".
    std::string workbook(const std::vector<std::pair<const char*, CellValue>>& cells) {
        // The sheet called "data" is the second one, so loading must find a sheet by its name
        // rather than by its position.
        auto book = office::Workbook::create("book", 2);
        EXPECT_TRUE(book->worksheet(1)->setName("other"));
        const auto data = book->worksheet(2);
        EXPECT_TRUE(data->setName("data"));
        for (const auto& [name, value] : cells)
            data->range(name, name)->setValue(value);
        const std::string path = file("book.xlsx");
        EXPECT_TRUE(book->saveAs(path));
        return path;
    }
};

TEST_F(KQExceldataTest, NamesRowsAndColumnsFromTheFirstColumnAndRow) {
    // Row 1 from B on names the columns and column A from row 2 down names the rows. Leading and
    // trailing blanks are trimmed, so " x " reads as "x" and "  c2\t" as "c2".
    const std::string path = workbook({{"B1", CellValue::text(" x ")},
                                       {"C1", CellValue::text("y")},
                                       {"A2", CellValue::text("r1")},
                                       {"B2", CellValue::number(12.5)},
                                       {"C2", CellValue::text("  c2\t")},
                                       {"A3", CellValue::text("r2")},
                                       {"B3", CellValue::number(3)}});
    const KQExceldata data(path, "data");
    EXPECT_EQ(data.colcount, 2);
    EXPECT_EQ(data.rowcount, 2);
    EXPECT_EQ(data.colnames, (cad::StringArray{"x", "y"}));
    EXPECT_EQ(data.rownames, (cad::StringArray{"r1", "r2"}));
    // Values run row by row over the 2 by 2 body: B2, C2, B3, C3. C3 is unset, so it reads as "".
    EXPECT_EQ(data.values, (std::vector<std::string>{"12.5", "c2", "3", ""}));
    // GetData takes each coordinate either as an index or as a name, and the two can be mixed.
    EXPECT_EQ(data.GetData(0, "y"), "c2");
    EXPECT_EQ(data.GetData("r2", 0), "3");
    EXPECT_EQ(data.GetData("r1", "x"), "12.5");
    EXPECT_EQ(data.GetData(1, 1), "");
    // Nothing is left running once the sheet is loaded.
    EXPECT_TRUE(Application::runningInstances().empty());
}

// Callers take cell texts as the spreadsheet shows them; a date reads as one fixed text,
// the same from an .xlsx workbook as from an XML spreadsheet.
TEST_F(KQExceldataTest, ADateReadsTheSameTextFromEveryKindOfWorkbook) {
    // A whole-day value reads as a date alone, while adding 8.5/24 of a day gives the time
    // "08:30:00" as well.
    const std::string xlsx = workbook({{"B1", CellValue::text("when")},
                                       {"A2", CellValue::text("r1")},
                                       {"B2", CellValue::date(45296)},
                                       {"A3", CellValue::text("r2")},
                                       {"B3", CellValue::date(45296 + 8.5 / 24)}});
    const std::string xml = file("book.xml");
    std::ofstream(xml) << R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
<Worksheet ss:Name="data"><Table>
<Row><Cell ss:Index="2"><Data ss:Type="String">when</Data></Cell></Row>
<Row><Cell><Data ss:Type="String">r1</Data></Cell><Cell><Data ss:Type="DateTime">2024-01-05T00:00:00.000</Data></Cell></Row>
<Row><Cell><Data ss:Type="String">r2</Data></Cell><Cell><Data ss:Type="DateTime">2024-01-05T08:30:00.000</Data></Cell></Row>
</Table></Worksheet></Workbook>)";
    // The same two checks run on both files, so the .xlsx workbook and the XML spreadsheet must
    // produce identical texts.
    for (const std::string& path : {xlsx, xml}) {
        const KQExceldata data(path, "data");
        EXPECT_EQ(data.GetData("r1", "when"), "2024-01-05") << path;
        EXPECT_EQ(data.GetData("r2", "when"), "2024-01-05 08:30:00") << path;
    }
}

TEST_F(KQExceldataTest, MissingNamesAndIndexesGiveNothing) {
    const KQExceldata data(
        workbook({{"B1", CellValue::text("x")}, {"A2", CellValue::text("r")}, {"B2", CellValue::text("v")}}),
        "data");
    EXPECT_EQ(data.GetColnameid("x"), 0);
    // Column names are matched with case, so "X" does not find "x".
    EXPECT_EQ(data.GetColnameid("X"), -1);
    EXPECT_EQ(data.GetRownameid("nope"), -1);
    EXPECT_EQ(data.GetData(0, "nope"), "");
    EXPECT_EQ(data.GetData("nope", 0), "");
    EXPECT_EQ(data.GetData("r", "nope"), "");
    EXPECT_EQ(data.GetData("r", "x"), "v");
    // Column 1 lies past the single column, and rows -1 and 5 lie outside the rows, so each of
    // these gives "".
    for (const auto& [row, column] : {std::pair{0, 1}, {-1, 0}, {0, -1}, {5, 0}})
        EXPECT_EQ(data.GetData(row, column), "") << row << "," << column;
}

TEST_F(KQExceldataTest, ATextInTheCornerNamesBothTheFirstRowAndTheFirstColumn) {
    const KQExceldata data(workbook({{"A1", CellValue::text("corner")},
                                     {"B1", CellValue::text("c")},
                                     {"A2", CellValue::text("r")},
                                     {"B2", CellValue::text("v")}}),
                           "data");
    // The corner cell A1 is counted as the first name on both axes, so it appears in both name
    // lists.
    EXPECT_EQ(data.colnames, (cad::StringArray{"corner", "c"}));
    EXPECT_EQ(data.rownames, (cad::StringArray{"corner", "r"}));
    EXPECT_EQ(data.GetData("r", "c"), "v");
}

TEST_F(KQExceldataTest, RowsBelowAnEmptyFirstRowAreAllRead) {
    const KQExceldata data(
        workbook(
            {{"A2", CellValue::text("r1")}, {"A3", CellValue::text("r2")}, {"A4", CellValue::text("r3")}}),
        "data");
    EXPECT_EQ(data.rownames, (cad::StringArray{"r1", "r2", "r3"}));
    // An empty first row means no columns, but the row names below it are still read.
    EXPECT_EQ(data.colcount, 0);
    EXPECT_TRUE(data.values.empty());
}

TEST_F(KQExceldataTest, AMissingSheetLoadsNothingSilently) {
    // The requested name "Data" differs from the sheet "data" only in case; nothing loads and no
    // message box is shown.
    const KQExceldata noSheet(workbook({{"A1", CellValue::text("a")}}), "Data");
    EXPECT_EQ(noSheet.rowcount, 0);
    EXPECT_TRUE(noSheet.colnames.empty());
    EXPECT_TRUE(ui::shownMessageBoxes().empty());
}

// Every sheet is read for an import the designer started: a file that does not read says so once,
// naming the file, however many sheets the import wanted from it.
TEST_F(KQExceldataTest, AFileThatDoesNotReadIsReportedOnceNamingIt) {
    testsupport::writeBytes(file("garbage.xls"), std::string("\x01\x02garbage\xff", 11));
    testsupport::writeBytes(file("empty.xlsx"), "");
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"garbage bytes", file("garbage.xls")},
        {"an empty file", file("empty.xlsx")},
        {"a missing file", file("missing.xls")},
        {"a folder", file("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::clearShownMessageBoxes();
        // loadSheets returns one entry for each requested name even when the file cannot be read,
        // and each entry is empty.
        const std::vector<KQExceldata> sheets = trelmo::services::loadSheets(c.path, {"data", "other"});
        ASSERT_EQ(sheets.size(), 2u);
        for (const KQExceldata& sheet : sheets) {
            EXPECT_EQ(sheet.rowcount + sheet.colcount, 0);
            EXPECT_TRUE(sheet.values.empty());
        }
        // Only one error is shown for the whole file, not one per sheet, and its text contains the
        // path.
        ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
        EXPECT_NE(ui::shownMessageBoxes()[0].text.find(c.path), std::string::npos)
            << ui::shownMessageBoxes()[0].text;
        EXPECT_EQ(ui::shownMessageBoxes()[0].icon, ui::Icon::Error);
        EXPECT_TRUE(Application::runningInstances().empty());
    }
}

TEST_F(KQExceldataTest, SheetsOfOneWorkbookLoadInTheOrderAsked) {
    const std::string path = workbook({{"B1", CellValue::text("x")}, {"A2", CellValue::text("r")}});
    // "nope" is not a sheet in the workbook; it keeps its place in the result as an empty entry,
    // and no message box is shown.
    const std::vector<KQExceldata> sheets = trelmo::services::loadSheets(path, {"data", "nope", "other"});
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].colnames, cad::StringArray{"x"});
    EXPECT_EQ(sheets[0].rownames, cad::StringArray{"r"});
    EXPECT_EQ(sheets[1].rowcount + sheets[2].rowcount, 0);
    EXPECT_TRUE(ui::shownMessageBoxes().empty());
}

TEST_F(KQExceldataTest, AnApplicationThatCannotStartIsReported) {
    const std::string path = workbook({{"A1", CellValue::text("a")}});
    // With the service marked unavailable, the load fails before reading; the result is empty and
    // one error box is shown.
    Application::setServiceAvailable(false);
    const KQExceldata data(path, "data");
    EXPECT_EQ(data.rowcount, 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"EXCEL初始化时出错!"});
    EXPECT_EQ(ui::shownMessageBoxes()[0].icon, ui::Icon::Error);
}

TEST_F(KQExceldataTest, ACellOutsideTheSheetGivesAnEmptyTextAndAMessage) {
    CExcelReader reader;
    ASSERT_TRUE(reader.Open(workbook({{"B2", CellValue::number(4)}})));
    ASSERT_TRUE(reader.SelectSheet("data"));
    // The counts run from A1 to B2, so the unset first row and column are counted too.
    EXPECT_EQ(reader.RowCount(), 2);
    EXPECT_EQ(reader.ColCount(), 2);
    EXPECT_EQ(reader.CellText(2, 2), "4");
    // Row 1048577 lies just past the 1048576 rows by 16384 columns of an .xlsx sheet, so the call
    // returns "" and shows an error naming both the cell and the limits.
    EXPECT_EQ(reader.CellText(1048577, 1), "");
    EXPECT_EQ(shownTexts(),
              std::vector<std::string>{"由于(1048577,1)已经超过了(1048576,16384)的范围,所以返回空值"});
    EXPECT_EQ(ui::shownMessageBoxes()[0].icon, ui::Icon::Error);
}

} // namespace
