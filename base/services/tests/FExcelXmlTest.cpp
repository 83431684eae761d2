/*
 * Tests FExcelXml, which renders CKQExcelData sheets as XML spreadsheet text and stores it in a
 * GB2312 file. Also tests WrtietoExcelxml, which writes that file to the output folder and opens
 * it in the application. Expected output is rebuilt from fixed pieces: kHeader, then a table()
 * start tag for each sheet, the row markup, kSheetEnd, an optional Selected marker and
 * kSheetOptionsEnd. withCrLf converts every line ending to CR LF. written() runs a fresh writer
 * and decodes the file back to UTF-8, so expectations stay plain string literals.
 */
#include "services/FExcelXml.h"
#include "SpreadsheetTestSupport.h"
#include "office/WorkbookReader.h"
#include "office/XmlCharset.h"
#include "os/Files.h"

#include <filesystem>
#include <sstream>

namespace {

using office::CellValue;

// The fixed prologue the writer emits before any sheet. It holds the declaration with the GB2312
// code page, the namespaces, document and window properties, and two styles. Style s21 is the thin
// black border that every written cell refers to.
const std::string kHeader = R"(<?xml version="1.0"  encoding="GB2312"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
xmlns:o="urn:schemas-microsoft-com:office:office"
xmlns:x="urn:schemas-microsoft-com:office:excel"
xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
xmlns:html="http://www.w3.org/TR/REC-html40">
<DocumentProperties xmlns="urn:schemas-microsoft-com:office:office">
<Author>KORVA</Author>
<LastAuthor>KORVA</LastAuthor>
<Created>2010-02-22T05:01:10Z</Created>
<Company>KORVA</Company>
<Version>11.5606</Version>
</DocumentProperties>
<ExcelWorkbook xmlns="urn:schemas-microsoft-com:office:excel">
<WindowHeight>11820</WindowHeight>
<WindowWidth>21435</WindowWidth>
<WindowTopX>0</WindowTopX>
<WindowTopY>105</WindowTopY>
<ProtectStructure>False</ProtectStructure>
<ProtectWindows>False</ProtectWindows>
</ExcelWorkbook>
<Styles>
<Style ss:ID="Default" ss:Name="Normal">
<Alignment ss:Vertical="Center"/>
<Borders/>
<Font ss:FontName="宋体" x:CharSet="134" ss:Size="12"/>
<Interior/>
<NumberFormat/>
<Protection/>
</Style>
<Style ss:ID="s21">
<Borders>
<Border ss:Position="Bottom" ss:LineStyle="Continuous" ss:Weight="1" ss:Color="#000000"/>
<Border ss:Position="Left" ss:LineStyle="Continuous" ss:Weight="1" ss:Color="#000000"/>
<Border ss:Position="Right" ss:LineStyle="Continuous" ss:Weight="1" ss:Color="#000000"/>
<Border ss:Position="Top" ss:LineStyle="Continuous" ss:Weight="1" ss:Color="#000000"/>
</Borders>
</Style>
</Styles>
)";

// Closes a sheet's table and opens its options. Only the selected sheet gets a marker between this
// and kSheetOptionsEnd.
const std::string kSheetEnd = R"(</Table>
<WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">
<Unsynced/>
)";

// Closes the options and the worksheet. It is emitted once per written sheet.
const std::string kSheetOptionsEnd = R"(<ProtectObjects>False</ProtectObjects>
<ProtectScenarios>False</ProtectScenarios>
</WorksheetOptions>
</Worksheet>
)";

// The type is left at its default. The expected output shows such a cell written as a String.
CKQExcelCellData textCell(const std::string& text) {
    CKQExcelCellData cell;
    cell.text = text;
    return cell;
}

CKQExcelCellData intCell(int value) {
    CKQExcelCellData cell;
    cell.type = 1;
    cell.ivalue = value;
    return cell;
}

// Type 2 is written with six decimals as a String, not as a Number: 1.5 becomes "1.500000".
CKQExcelCellData realCell(double value) {
    CKQExcelCellData cell;
    cell.type = 2;
    cell.dvalue = value;
    return cell;
}

// Type 5 writes no cell at all, only an empty line, even though text is set.
CKQExcelCellData noCell() {
    CKQExcelCellData cell;
    cell.type = 5;
    cell.text = "ignored";
    return cell;
}

CKQExcelData sheet(const std::string& name, std::vector<std::vector<CKQExcelCellData>> rows = {}) {
    CKQExcelData data;
    data.name = name;
    data.rows = std::move(rows);
    return data;
}

// The text as the file holds it: every line ends in CR LF.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Each LF gets a CR in front of it: "a\nb" becomes "a\r\nb".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Reproduces the table start tag, for example table(3, 2) gives ExpandedColumnCount="3" and
// ExpandedRowCount="2" followed by the fixed width and height defaults and a newline.
std::string table(int columns, int rows) {
    return "<Table ss:ExpandedColumnCount=\"" + std::to_string(columns) + "\" ss:ExpandedRowCount=\"" +
           std::to_string(rows) +
           "\" x:FullColumns=\"1\" x:FullRows=\"1\" ss:DefaultColumnWidth=\"54\" "
           "ss:DefaultRowHeight=\"14.25\">\n";
}

class FExcelXmlTest : public testsupport::SpreadsheetTest {
protected:
    // Writes the sheets with a writer of its own and returns the file's text in UTF-8.
    std::string written(std::vector<CKQExcelData> sheets) {
        FExcelXml writer;
        writer.sheets = std::move(sheets);
        writer.path = file("report.xls");
        EXPECT_TRUE(writer.doit());
        std::string bytes;
        EXPECT_TRUE(os::readFile(writer.path, bytes));
        // A file that does not decode as GB2312 yields the marker "not GB2312", which fails any
        // comparison made on it.
        return office::decodeToUtf8(bytes, "GB2312").value_or("not GB2312");
    }
};

TEST_F(FExcelXmlTest, WritesASmallReport) {
    // The first sheet shows several encoding rules. Quotes in its name become &quot;. The
    // characters &, < and > become entities. The control byte \x01 is dropped. The type-5 cell
    // leaves an empty line.
    const std::string text = written({
        sheet("统计\"表\"", {{textCell("名称"), intCell(7), realCell(1.5)},
                             {textCell("a&b<c>d"), noCell(), textCell("x\x01y")}}),
        sheet("空"),
    });
    // Only the first sheet gets Selected. The second sheet, which has no rows, gets table(0, 0)
    // and no Row elements.
    const std::string expected =
        kHeader + "<Worksheet ss:Name=\"统计&quot;表&quot;\">\n" + table(3, 2) +
        "<Row>\n"
        "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">名称</Data></Cell>\n"
        "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"Number\">7</Data></Cell>\n"
        "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">1.500000</Data></Cell>\n"
        "</Row>\n"
        "<Row>\n"
        "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">a&amp;b&lt;c&gt;d</Data></Cell>\n"
        "\n"
        "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">xy</Data></Cell>\n"
        "</Row>\n" +
        kSheetEnd + "<Selected/>\n" + kSheetOptionsEnd + "<Worksheet ss:Name=\"空\">\n" + table(0, 0) +
        kSheetEnd + kSheetOptionsEnd + "</Workbook>\n";
    EXPECT_EQ(text, withCrLf(expected));
}

TEST_F(FExcelXmlTest, TheFileIsInTheCodePageItDeclares) {
    // Checks the raw bytes rather than the decoded text, so the font name and the cell text must
    // appear in the declared code page and not in UTF-8.
    written({sheet("s", {{textCell("宋体€")}})});
    std::string bytes;
    ASSERT_TRUE(os::readFile(file("report.xls"), bytes));
    EXPECT_NE(bytes.find("<Font ss:FontName=\"\xCB\xCE\xCC\xE5\""), std::string::npos);
    // A character GB2312 lacks travels as a character reference.
    EXPECT_NE(bytes.find("\xCB\xCE\xCC\xE5&#8364;</Data>"), std::string::npos);
}

TEST_F(FExcelXmlTest, OnlyTheFirstSheetIsSelectedAndUnnamedSheetsAreLeftOut) {
    // An unnamed sheet is left out entirely. Since Selected goes only to the first sheet of the
    // list and that sheet is dropped, no sheet is selected here.
    const std::string first = written({sheet(""), sheet("b")});
    EXPECT_NE(first.find("<Worksheet ss:Name=\"b\">"), std::string::npos);
    EXPECT_EQ(first.find("<Selected/>"), std::string::npos);

    const std::string both = written({sheet("a"), sheet("b")});
    const std::size_t selected = both.find("<Selected/>");
    ASSERT_NE(selected, std::string::npos);
    EXPECT_LT(selected, both.find("<Worksheet ss:Name=\"b\">"));
    EXPECT_EQ(both.find("<Selected/>", selected + 1), std::string::npos);

    // With nothing to write, whether every sheet is unnamed or the list is empty, only the header
    // and the closing tag remain.
    EXPECT_EQ(written({sheet(""), sheet("")}), withCrLf(kHeader + "</Workbook>\n"));
    EXPECT_EQ(written({}), withCrLf(kHeader + "</Workbook>\n"));
}

TEST_F(FExcelXmlTest, TheFirstRowFixesTheColumnCount) {
    const auto cells = [](int count) {
        std::vector<CKQExcelCellData> row;
        for (int i = 0; i < count; ++i)
            row.push_back(intCell(i));
        return row;
    };
    // Rows of 3, 5 and 2 cells give an ExpandedColumnCount of 3, taken from the first row, and an
    // ExpandedRowCount of 3.
    const std::string text = written({sheet("s", {cells(3), cells(5), cells(2)})});
    EXPECT_NE(text.find(withCrLf(table(3, 3))), std::string::npos);
    const std::string fullRow = withCrLf("<Row>\n"
                                         "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"Number\">0</Data></Cell>\n"
                                         "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"Number\">1</Data></Cell>\n"
                                         "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"Number\">2</Data></Cell>\n"
                                         "</Row>\n");
    const std::size_t firstRow = text.find(fullRow);
    ASSERT_NE(firstRow, std::string::npos);
    // The five-cell row is cut to its first three cells, so the full three-cell row must be found
    // twice.
    EXPECT_NE(text.find(fullRow, firstRow + 1), std::string::npos);
    // A shorter row keeps the cells it has.
    EXPECT_NE(text.find(withCrLf("<Row>\n"
                                 "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"Number\">0</Data></Cell>\n"
                                 "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"Number\">1</Data></Cell>\n"
                                 "</Row>\n")),
              std::string::npos);
}

TEST_F(FExcelXmlTest, TheReportReadsBackAsAWorkbook) {
    // The name "A&B" and the text "x & y" must survive escaping. The character GB2312 lacks must
    // come back whole after the round trip through a character reference.
    written({sheet(
        "A&B", {{textCell("x & y"), intCell(7), realCell(1.5)}, {textCell("宋体€"), noCell(), intCell(2)}})});
    const auto book = office::Workbook::create("report", 0);
    ASSERT_TRUE(office::readWorkbookFile(file("report.xls"), *book));
    ASSERT_EQ(book->worksheetCount(), 1);
    const auto read = book->worksheet(1);
    EXPECT_EQ(read->name(), "A&B");
    EXPECT_EQ(read->cell(1, 1)->value(), CellValue::text("x & y"));
    EXPECT_EQ(read->cell(1, 2)->value(), CellValue::number(7));
    // A type-2 value reads back as text, since the writer stores it as a String.
    EXPECT_EQ(read->cell(1, 3)->value(), CellValue::text("1.500000"));
    EXPECT_EQ(read->cell(2, 1)->value(), CellValue::text("宋体€"));
    // The cell without content gives no cell, so the next one moves left.
    EXPECT_EQ(read->cell(2, 2)->value(), CellValue::number(2));
    // The s21 style must read back as a thin black top border.
    EXPECT_EQ(read->find({1, 1})->borders.top, (office::BorderLine{office::BorderWeight::Thin, 0}));
}

TEST_F(FExcelXmlTest, BuildingTwiceGivesOneDocument) {
    // The writer keeps its output in lines. Calling doit twice must rebuild that text, not append
    // a second copy.
    FExcelXml writer;
    writer.sheets = {sheet("a")};
    writer.path = file("twice.xls");
    ASSERT_TRUE(writer.doit());
    const std::vector<std::string> once = writer.lines;
    ASSERT_TRUE(writer.doit());
    EXPECT_EQ(writer.lines, once);
}

TEST_F(FExcelXmlTest, AFileThatCannotBeWrittenFailsAndStaysAsItWas) {
    // The first doit fails because the target folder does not exist.
    FExcelXml writer;
    writer.sheets = {sheet("a")};
    writer.path = file("missing/report.xls");
    EXPECT_FALSE(writer.doit());

    // A read-only file makes doit fail, and its earlier content is left untouched.
    writer.path = file("old.xls");
    ASSERT_TRUE(os::replaceFile(writer.path, "older report"));
    ASSERT_TRUE(os::setReadOnly(writer.path, true));
    EXPECT_FALSE(writer.doit());
    std::string bytes;
    ASSERT_TRUE(os::readFile(writer.path, bytes));
    EXPECT_EQ(bytes, "older report");
}

TEST_F(FExcelXmlTest, TheReportIsWrittenToTheOutputFolderAndShown) {
    // WrtietoExcelxml writes mmm.xls in the output folder and shows it as workbook mmm1, saved as
    // mmm1.xlsx. No message is shown on success.
    const std::vector<CKQExcelData> sheets{sheet("s", {{textCell("v"), intCell(3)}})};
    WrtietoExcelxml(sheets);
    EXPECT_TRUE(std::filesystem::exists(file("mmm.xls")));
    ASSERT_EQ(office::Application::runningInstances().size(), 1u);
    const auto application = office::Application::runningInstances().front();
    EXPECT_TRUE(application->visible());
    ASSERT_EQ(application->workbooks().count(), 1);
    const auto shown = application->workbooks().item(1);
    EXPECT_EQ(shown->name(), "mmm1");
    EXPECT_EQ(shown->shownFile(), file("mmm1.xlsx"));
    EXPECT_EQ(shown->worksheet(1)->cell(1, 2)->value(), CellValue::number(3));
    EXPECT_TRUE(shownTexts().empty());

    // The file is overwritten on the next call and shown again beside the first.
    WrtietoExcelxml(sheets);
    EXPECT_EQ(application->workbooks().count(), 2);
    EXPECT_EQ(application->workbooks().item(2)->shownFile(), file("mmm2.xlsx"));
}

TEST_F(FExcelXmlTest, AReportThatCannotBeWrittenIsReportedAndNoOlderFileIsShown) {
    // A read-only mmm.xls makes the write fail. The result is one error box naming the file, no
    // application started, and no shown copy.
    ASSERT_TRUE(os::replaceFile(file("mmm.xls"), "older report"));
    ASSERT_TRUE(os::setReadOnly(file("mmm.xls"), true));
    WrtietoExcelxml({sheet("s", {{textCell("v")}})});
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes()[0].text, "写入文件" + file("mmm.xls") + "失败!");
    EXPECT_EQ(ui::shownMessageBoxes()[0].icon, ui::Icon::Error);
    EXPECT_TRUE(office::Application::runningInstances().empty());
    EXPECT_FALSE(std::filesystem::exists(file("mmm1.xlsx")));
}

} // namespace
