/*
 * Saves a sample workbook as .xlsx and checks the result three ways: this library's reader must
 * give back the same workbook, an openpyxl script must print the expected cells, formats, borders
 * and merges, and a failed save must name its file. The formula test checks that text starting
 * with '=' is saved as a formula with no stored result, unless its cell already had a text format
 * when the value was set. The save test also checks that a failed write leaves the earlier file as
 * it was, and that a path differing only in letter case or separators reaches the existing file.
 */
#include "WorkbookComparison.h"
#include "office/WorkbookReader.h"
#include "testing/FileSizeLimit.h"
#include "testing/OutputFolder.h"
#include "testing/PythonScript.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using office::CellValue;

// A workbook with every kind of value, own and sheet-wide number formats, borders and a merge.
std::shared_ptr<office::Workbook> sampleWorkbook() {
    // Of the two sheets, only the first is renamed; the second keeps its default name, which
    // openpyxl prints as Sheet2.
    auto book = office::Workbook::create("Book1", 2);
    auto report = book->worksheet(1);
    EXPECT_TRUE(report->setName("报表"));
    report->cell(1, 1)->setValue(CellValue::text("名称"));
    // The openpyxl check expects this as thin on all four sides, in colour FF000000.
    report->cell(1, 1)->borderAround(office::BorderWeight::Thin, 1);
    report->cell(1, 2)->setValue(CellValue::number(12.5));
    report->cell(1, 2)->setNumberFormat("0.00");
    report->cell(1, 3)->setValue(CellValue::boolean(true));
    // The ampersand and angle bracket must survive XML escaping.
    report->cell(2, 1)->setValue(CellValue::text("x&y<z"));
    report->cell(2, 2)->setValue(CellValue::number(7));
    report->cell(3, 1)->setValue(CellValue::text("合计"));
    // Only A3 holds a value, so B3 and C3 stay empty inside the merge.
    report->range("A3", "C3")->merge();
    auto texts = book->worksheet(2);
    // The text format is set for the whole sheet before any value: "12/5" must stay text rather
    // than become a date, and the number 3 keeps its type under format @.
    texts->cells().setNumberFormat("@");
    texts->cell(1, 1)->setValue(CellValue::text("12/5"));
    texts->cell(2, 2)->setValue(CellValue::number(3));
    return book;
}

class XlsxRoundTripTest : public testsupport::OutputFolderTest {};

TEST_F(XlsxRoundTripTest, AWrittenWorkbookReopensWithTheSameCells) {
    const auto book = sampleWorkbook();
    const std::string path = file("round.xlsx");
    ASSERT_TRUE(book->saveAs(path));
    const auto read = office::Workbook::create("round.xlsx", 0);
    ASSERT_TRUE(office::readWorkbookFile(path, *read));
    testsupport::expectSameWorkbook(*book, *read);
}

TEST_F(XlsxRoundTripTest, AnIndependentReaderSeesTheSameWorkbook) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    const std::string path = file("independent.xlsx");
    ASSERT_TRUE(sampleWorkbook()->saveAs(path));
    const testsupport::TempFolder scripts;
    const testsupport::ScriptRun read = testsupport::runPython(scripts, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print("sheet", sheet.title)
    for row in sheet.iter_rows():
        for c in row:
            if c.value is not None:
                print(c.coordinate, type(c.value).__name__, c.value, c.number_format)
            b = c.border
            if b.left.style:
                print(c.coordinate, "border", b.left.style, b.top.style, b.right.style, b.bottom.style,
                      b.left.color.rgb)
    for merged in sheet.merged_cells.ranges:
        print("merge", merged.coord)
)",
                                                               path);
    // Formats that were never set show as General; openpyxl reports 12.5 as float and 7 as int.
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "sheet 报表\n"
                           "A1 str 名称 General\n"
                           "A1 border thin thin thin thin FF000000\n"
                           "B1 float 12.5 0.00\n"
                           "C1 bool True General\n"
                           "A2 str x&y<z General\n"
                           "B2 int 7 General\n"
                           "A3 str 合计 General\n"
                           "merge A3:C3\n"
                           "sheet Sheet2\n"
                           "A1 str 12/5 @\n"
                           "B2 int 3 @\n");
}

// A formula is written with no result: whoever opens the file computes it. Read back, it is the
// text it was given, never a result nobody computed.
TEST_F(XlsxRoundTripTest, ATextBeginningWithEqualsIsWrittenAsAFormulaUnlessItsCellIsFormattedAsText) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    auto book = office::Workbook::create("Book1", 2);
    auto sheet = book->worksheet(1);
    sheet->cell(1, 1)->setValue(CellValue::number(2));
    sheet->cell(2, 1)->setValue(CellValue::number(3));
    // This cell has no format, so the text becomes a formula; A4 gets its text format first and
    // keeps the same text as a string.
    sheet->cell(3, 1)->setValue(CellValue::text("=SUM(A1:A2)"));
    sheet->cell(4, 1)->setNumberFormat("@");
    sheet->cell(4, 1)->setValue(CellValue::text("=SUM(A1:A2)"));
    // An equals sign anywhere but at the start does not make a formula.
    sheet->cell(5, 1)->setValue(CellValue::text("a=b"));
    // A sheet turned to text afterwards keeps the formula given before and takes later ones as text.
    auto turned = book->worksheet(2);
    turned->cell(1, 1)->setValue(CellValue::text("=1+1"));
    turned->cells().setNumberFormat("@");
    turned->cell(2, 1)->setValue(CellValue::text("=1+1"));
    const std::string path = file("formulas.xlsx");
    ASSERT_TRUE(book->saveAs(path));
    const testsupport::TempFolder scripts;
    // With data_only openpyxl reads the results the file holds instead of the formulas.
    const testsupport::ScriptRun read = testsupport::runPython(scripts, R"(import sys, openpyxl
for data_only in (False, True):
    book = openpyxl.load_workbook(sys.argv[1], data_only=data_only)
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for c in row:
                if c.value not in (None, ""):
                    print(data_only, sheet.title, c.coordinate, c.data_type, c.value)
)",
                                                               path);
    // In the data_only pass, A3 and Sheet2 A1 are absent because no result was written for them.
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "False Sheet1 A1 n 2\n"
                           "False Sheet1 A2 n 3\n"
                           "False Sheet1 A3 f =SUM(A1:A2)\n"
                           "False Sheet1 A4 s =SUM(A1:A2)\n"
                           "False Sheet1 A5 s a=b\n"
                           "False Sheet2 A1 f =1+1\n"
                           "False Sheet2 A2 s =1+1\n"
                           "True Sheet1 A1 n 2\n"
                           "True Sheet1 A2 n 3\n"
                           "True Sheet1 A4 s =SUM(A1:A2)\n"
                           "True Sheet1 A5 s a=b\n"
                           "True Sheet2 A2 s =1+1\n");

    const auto reread = office::Workbook::create("formulas.xlsx", 0);
    ASSERT_TRUE(office::readWorkbookFile(path, *reread));
    testsupport::expectSameWorkbook(*book, *reread);
    // This library reads the formula text back, since the file holds no computed result.
    EXPECT_EQ(reread->worksheet(1)->cell(3, 1)->value().toText(), "=SUM(A1:A2)");
    EXPECT_EQ(reread->worksheet(2)->cell(1, 1)->value().toText(), "=1+1");
}

TEST_F(XlsxRoundTripTest, AFileThatCannotBeCreatedIsReported) {
    // The folder "missing" is never created, so the file cannot be made.
    const office::Outcome saved = sampleWorkbook()->saveAs(file("missing/round.xlsx"));
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error.find("round.xlsx"), std::string::npos);
}

TEST_F(XlsxRoundTripTest, ASaveReachesTheFileInAnyLetterCaseAndOneThatFailsLeavesTheOldFile) {
    std::filesystem::create_directory(file("Reports"));
    const std::string old = "the workbook saved before";
    std::ofstream(file("Reports/Round.xlsx"), std::ios::binary) << old;
    auto readBack = [this] {
        std::ifstream in(file("Reports/Round.xlsx"), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const auto book = sampleWorkbook();
    // The limits run from no bytes at all to 2000; at each one the save must fail and the old
    // content must stay byte for byte.
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(old.size()), rlim_t(2'000)}) {
        SCOPED_TRACE(limit);
        office::Outcome saved;
        {
            // The limit holds only inside this block, so readBack runs without it.
            testsupport::FileSizeLimit full(limit);
            saved = book->saveAs(file("Reports/Round.xlsx"));
        }
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.error.find("Round.xlsx"), std::string::npos);
        EXPECT_EQ(readBack(), old);
    }
    // A path that names a directory is refused, and the directory survives.
    EXPECT_FALSE(book->saveAs(file("Reports")));
    EXPECT_TRUE(std::filesystem::is_directory(file("Reports")));

    // Upper-case folder and extension and backslash separators: the save must still land on
    // Reports/Round.xlsx.
    std::string backslashed = file("REPORTS/round.XLSX");
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    ASSERT_TRUE(book->saveAs(backslashed));
    const auto read = office::Workbook::create("Round.xlsx", 0);
    ASSERT_TRUE(office::readWorkbookFile(file("Reports/Round.xlsx"), *read));
    testsupport::expectSameWorkbook(*book, *read);
    // A single entry in Reports shows the save replaced Round.xlsx rather than creating a second
    // file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file("Reports")),
                            std::filesystem::directory_iterator()),
              1)
        << "a file beside the one meant was written";
}

} // namespace
