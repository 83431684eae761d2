/*
 * Exercises the report writers against the office::Application layer from SpreadsheetTestSupport
 * and checks what the application ends up showing. Each test builds CKQExcelData sheets with the
 * cell and sheet helpers and calls one entry point: WriteExceldata, WrtietoExcel or openxlsfile.
 * It then reads back the one visible workbook through shownWorkbook. Assertions cover worksheet
 * names, cell values, borders, merges, number formats, message boxes and files left in the test
 * folder. Failure paths are reached by switching the service off or by making a running
 * application refuse to attach.
 */
#include "SpreadsheetTestSupport.h"
#include "office/WorkbookReader.h"
#include "services/CExcelWriter.h"
#include "services/FExcelXml.h"

#include <filesystem>

namespace {

using office::Application;
using office::CellValue;

// Fills only the fields a test names and leaves the rest at the given defaults. The tests below
// show how type is read: 0 reads text, 1 reads ivalue, 2 reads dvalue, and 9 gives no value.
CKQExcelCellData cell(int type, const std::string& text = {}, int ivalue = 0, double dvalue = 0) {
    CKQExcelCellData c;
    c.type = type;
    c.text = text;
    c.ivalue = ivalue;
    c.dvalue = dvalue;
    return c;
}

// Rows are moved in, so a braced list of rows passed by the caller is not copied a second time.
CKQExcelData sheet(const std::string& name, std::vector<std::vector<CKQExcelCellData>> rows = {}) {
    CKQExcelData data;
    data.name = name;
    data.rows = std::move(rows);
    return data;
}

// The fixture's base comes from SpreadsheetTestSupport, which also supplies file() paths and the
// shownTexts() record used by the failure tests.
class ExcelAutomationTest : public testsupport::SpreadsheetTest {
protected:
    // The one workbook of the one running application, which must be visible.
    static std::shared_ptr<office::Workbook> shownWorkbook() {
        // Zero or several running instances mean the writer did not leave exactly one application,
        // so the helper returns nullptr and each caller's ASSERT_NE stops the test.
        if (Application::runningInstances().size() != 1)
            return nullptr;
        const auto application = Application::runningInstances().front();
        EXPECT_TRUE(application->visible());
        // Workbooks are numbered from 1. A count other than one also gives nullptr.
        return application->workbooks().count() == 1 ? application->workbooks().item(1) : nullptr;
    }
};

// Even with no sheets the writer starts the application, leaves one blank worksheet and saves it
// as Book1.xlsx in the test folder. The return value 1 marks success.
TEST_F(ExcelAutomationTest, AnEmptyReportShowsANewWorkbook) {
    std::vector<CKQExcelData> sheets;
    EXPECT_EQ(WriteExceldata(sheets), 1);
    const auto book = shownWorkbook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->worksheetCount(), 1);
    EXPECT_TRUE(book->worksheet(1)->storedCells().empty());
    EXPECT_EQ(book->shownFile(), file("Book1.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(book->shownFile()));
}

TEST_F(ExcelAutomationTest, AnUnnamedSheetKeepsItsWorksheetEmpty) {
    // The sheet with an empty name keeps its place, but it gets the default name Sheet2 and none
    // of its cells. Its neighbours are filled as usual.
    std::vector<CKQExcelData> sheets{sheet("一", {{cell(0, "a")}}), sheet("", {{cell(0, "lost")}}),
                                     sheet("三", {{cell(0, "c")}})};
    // WrtietoExcel is a second entry point, and it must give the same workbook layout as
    // WriteExceldata.
    EXPECT_EQ(WrtietoExcel(sheets), 1);
    const auto book = shownWorkbook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->worksheetCount(), 3);
    EXPECT_EQ(book->worksheet(1)->name(), "一");
    EXPECT_EQ(book->worksheet(1)->cell(1, 1)->value(), CellValue::text("a"));
    EXPECT_EQ(book->worksheet(2)->name(), "Sheet2");
    EXPECT_TRUE(book->worksheet(2)->storedCells().empty());
    EXPECT_EQ(book->worksheet(3)->name(), "三");
    EXPECT_EQ(book->worksheet(3)->cell(1, 1)->value(), CellValue::text("c"));
}

TEST_F(ExcelAutomationTest, CellsArriveAsTheirTypeAndTextSaysAndEachHasABorder) {
    // The expected values below trace each type-0 text: "12.5" becomes the number 12.5, "-3" stays
    // text, "" leaves the cell empty, and "1.2.3" becomes 1.2. Type 9 gives no value.
    std::vector<CKQExcelData> sheets{
        sheet("s", {{cell(0, "12.5"), cell(0, "-3"), cell(0, ""), cell(1, "", 7)},
                    {cell(2, "", 0, 2.25), cell(9, "x"), cell(0, "1.2.3")}})};
    WriteExceldata(sheets);
    const auto book = shownWorkbook();
    ASSERT_NE(book, nullptr);
    const auto s = book->worksheet(1);
    const std::pair<office::CellRef, CellValue> values[] = {
        {{1, 1}, CellValue::number(12.5)}, {{1, 2}, CellValue::text("-3")},   {{1, 3}, CellValue()},
        {{1, 4}, CellValue::number(7)},    {{2, 1}, CellValue::number(2.25)}, {{2, 2}, CellValue()},
        {{2, 3}, CellValue::number(1.2)},
    };
    // Every written position, an empty one included, must carry a thin black line on all four
    // sides.
    const office::BorderLine thin{office::BorderWeight::Thin, 0x000000};
    for (const auto& [ref, value] : values) {
        const office::Cell* written = s->find(ref);
        ASSERT_NE(written, nullptr) << office::cellName(ref);
        EXPECT_EQ(written->value, value) << office::cellName(ref);
        EXPECT_EQ(written->borders, (office::CellBorders{thin, thin, thin, thin})) << office::cellName(ref);
    }
    // Seven stored cells means the two empty positions still exist as cells, because they hold
    // borders.
    EXPECT_EQ(s->storedCells().size(), 7u);
    // With no text containing a slash, the sheet keeps the general format.
    EXPECT_EQ(s->numberFormat(), office::kGeneralFormat);
}

TEST_F(ExcelAutomationTest, ATextWithASlashTurnsTheWholeSheetToText) {
    // The text "12/5" sets the whole sheet to the text format "@". The cell holding 1 keeps no
    // format of its own and still reads as the number 1.
    std::vector<CKQExcelData> sheets{sheet("s", {{cell(0, "1"), cell(0, "12/5")}})};
    WriteExceldata(sheets);
    const auto book = shownWorkbook();
    ASSERT_NE(book, nullptr);
    const auto s = book->worksheet(1);
    EXPECT_EQ(s->numberFormat(), "@");
    EXPECT_EQ(s->find({1, 1})->numberFormat, "");
    EXPECT_EQ(s->cell(1, 1)->value(), CellValue::number(1));
    EXPECT_EQ(s->cell(1, 2)->value(), CellValue::text("12/5"));
    // The shown file carries the sheet's number format.
    const auto read = office::Workbook::create("read", 0);
    ASSERT_TRUE(office::readWorkbookFile(book->shownFile(), *read));
    EXPECT_EQ(read->worksheet(1)->numberFormat(), "@");
}

TEST_F(ExcelAutomationTest, MergedRangesAreMergedAndGetTheirNames) {
    std::vector<CKQExcelData> sheets{sheet("s", {{cell(0, "title"), cell(0, "b"), cell(0, "c")}})};
    // Only col1 and col2 are set, and they count from zero. The range 0..2 in the first row must
    // become the one-based rectangle A1:C1.
    hbcell merged;
    merged.col1 = 0;
    merged.col2 = 2;
    sheets[0].merges.push_back(merged);
    WriteExceldata(sheets);
    const auto book = shownWorkbook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->worksheet(1)->merges(), (std::vector<office::CellRect>{{{1, 1}, {1, 3}}}));
    EXPECT_EQ(book->worksheet(1)->cell(1, 1)->value(), CellValue::text("title"));
    // The writer stores the cell names back into the caller's merge entry, so the sheets vector is
    // changed by the call.
    EXPECT_EQ(sheets[0].merges[0].name1, "A1");
    EXPECT_EQ(sheets[0].merges[0].name2, "C1");
}

TEST_F(ExcelAutomationTest, ASheetNameTheApplicationRefusesIsReportedAndTheContentKept) {
    // The application refuses a sheet name containing "/". The writer shows one error box, still
    // returns 1, and leaves the default name Sheet1 with the sheet's content in place.
    std::vector<CKQExcelData> sheets{sheet("a/b", {{cell(0, "kept")}})};
    EXPECT_EQ(WriteExceldata(sheets), 1);
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes()[0].icon, ui::Icon::Error);
    const auto book = shownWorkbook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->worksheet(1)->name(), "Sheet1");
    EXPECT_EQ(book->worksheet(1)->cell(1, 1)->value(), CellValue::text("kept"));
}

TEST_F(ExcelAutomationTest, WithoutTheServiceNothingIsWritten) {
    // With the service unavailable the writer returns 0 and shows one message without an icon. No
    // application is left running.
    Application::setServiceAvailable(false);
    std::vector<CKQExcelData> sheets{sheet("s")};
    EXPECT_EQ(WriteExceldata(sheets), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"创建Excel服务失败!"});
    EXPECT_EQ(ui::shownMessageBoxes()[0].icon, ui::Icon::None);
    EXPECT_TRUE(Application::runningInstances().empty());
}

// Each test here starts from a real .xls file produced by FExcelXml, so openxlsfile is checked on
// genuine writer output.
class OpenXlsFileTest : public testsupport::SpreadsheetTest {
protected:
    std::string report() {
        FExcelXml writer;
        // One sheet with one integer cell, so the shown workbook can be checked by a single value.
        writer.sheets = {sheet("s", {{cell(1, "", 5)}})};
        writer.path = file("report.xls");
        EXPECT_TRUE(writer.doit());
        return writer.path;
    }
};

TEST_F(OpenXlsFileTest, StartsAnApplicationWhenNoneRuns) {
    // With nothing running, openxlsfile starts a visible application. It shows the file as
    // workbook report1 and saves that copy as report1.xlsx beside the source.
    openxlsfile(report());
    ASSERT_EQ(Application::runningInstances().size(), 1u);
    const auto application = Application::runningInstances().front();
    EXPECT_TRUE(application->visible());
    ASSERT_EQ(application->workbooks().count(), 1);
    const auto shown = application->workbooks().item(1);
    EXPECT_EQ(shown->name(), "report1");
    EXPECT_EQ(shown->worksheet(1)->cell(1, 1)->value(), CellValue::number(5));
    EXPECT_TRUE(std::filesystem::exists(file("report1.xlsx")));
}

TEST_F(OpenXlsFileTest, AttachesToTheRunningApplication) {
    // An application already running is reused: the file opens in it, and no second instance
    // appears.
    const auto running = Application::start();
    openxlsfile(report());
    EXPECT_EQ(Application::runningInstances().size(), 1u);
    EXPECT_TRUE(running->visible());
    EXPECT_EQ(running->workbooks().count(), 1);
}

TEST_F(OpenXlsFileTest, ReportsWhatKeepsTheFileFromBeingShown) {
    // The first pass covers an application that refuses to attach: it is left with no workbook and
    // is then quit. The second pass covers an unavailable service: nothing starts. Both messages
    // appear in this order, each with an OK button and no icon.
    const std::string path = report();
    const auto running = Application::start();
    running->setRefusesAttach(true);
    openxlsfile(path);
    EXPECT_EQ(running->workbooks().count(), 0);
    running->quit();

    Application::setServiceAvailable(false);
    openxlsfile(path);
    EXPECT_TRUE(Application::runningInstances().empty());
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Can not query interface of Excel.Application!",
                                                      "启动excel服务失败"}));
    for (const auto& box : ui::shownMessageBoxes()) {
        EXPECT_EQ(box.buttons, ui::Buttons::Ok);
        EXPECT_EQ(box.icon, ui::Icon::None);
    }
}

TEST_F(OpenXlsFileTest, AFileThatCannotBeReadIsReportedAndTheApplicationStays) {
    // An unreadable path gives one error box naming the file. The started application stays
    // visible with no workbook open.
    openxlsfile(file("missing.xls"));
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_NE(ui::shownMessageBoxes()[0].text.find("missing.xls"), std::string::npos);
    EXPECT_EQ(ui::shownMessageBoxes()[0].icon, ui::Icon::Error);
    ASSERT_EQ(Application::runningInstances().size(), 1u);
    EXPECT_TRUE(Application::runningInstances().front()->visible());
    EXPECT_EQ(Application::runningInstances().front()->workbooks().count(), 0);
}

} // namespace
