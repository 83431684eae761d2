#include "office/WorkbookReader.h"
#include "testing/AddressSpaceLimit.h"
#include "testing/OutputFolder.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using office::CellValue;

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The workbook part of a one-sheet workbook, with the properties given.
std::string workbookPart(const std::string& properties) {
    return std::string("<workbook xmlns=\"") + kMain +
           "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
           properties + "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

// A one-sheet .xlsx file made of the given parts: the workbook (unless given) and its
// relationships are added, the sheet's part is the given one (or missing when it is empty).
bool writeXlsx(const std::string& path, const std::string& sheetData, const std::string& sheetEnd = "",
               const std::map<std::string, std::string>& moreParts = {}) {
    std::map<std::string, std::string> parts = moreParts;
    parts.try_emplace("xl/workbook.xml", workbookPart(""));
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/></Relationships>";
    if (!sheetData.empty())
        parts["xl/worksheets/sheet1.xml"] = std::string("<worksheet xmlns=\"") + kMain + "\"><sheetData>" +
                                            sheetData + "</sheetData>" + sheetEnd + "</worksheet>";
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, text] : parts) {
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

std::string bytesOf(const std::string& path) {
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// Declares a size for the entry in both its local header and its central directory entry.
void forgeSize(std::string& zip, const std::string& entry, std::uint32_t size) {
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            zip[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    const std::pair<std::string, std::size_t> headers[] = {{std::string("PK\x03\x04", 4), 30},
                                                           {std::string("PK\x01\x02", 4), 46}};
    for (const auto& [signature, nameAt] : headers) {
        for (std::size_t at = zip.find(signature); at != std::string::npos;
             at = zip.find(signature, at + 1)) {
            if (zip.compare(at + nameAt, entry.size(), entry) == 0)
                put32(at + (nameAt == 30 ? 22 : 24), size);
        }
    }
}

// Reads the file with the address space limited to 2 GiB and exits 0 when it was refused, 1 when it
// was read; an allocation the limit does not allow aborts instead.
[[noreturn]] void readUnderMemoryLimit(const std::string& path) {
    testsupport::limitAddressSpace(rlim_t{2} << 30);
    const auto book = office::Workbook::create("x", 0);
    std::_Exit(office::readWorkbookFile(path, *book) ? 1 : 0);
}

class XlsxReaderTest : public testsupport::OutputFolderTest {};

TEST_F(XlsxReaderTest, ASoundSheetReads) {
    const std::string path = file("sound.xlsx");
    ASSERT_TRUE(writeXlsx(
        path, "<row r=\"2\"><c r=\"B2\"><v>4</v></c><c><v>5</v></c></row><row><c><v>6</v></c></row>",
        "<mergeCells><mergeCell ref=\"A5:B6\"/></mergeCells>"));
    const auto book = office::Workbook::create("x", 0);
    ASSERT_TRUE(office::readWorkbookFile(path, *book));
    const auto sheet = book->worksheet(1);
    EXPECT_EQ(sheet->cell(2, 2)->value(), CellValue::number(4));
    EXPECT_EQ(sheet->cell(2, 3)->value(), CellValue::number(5));
    EXPECT_EQ(sheet->cell(3, 1)->value(), CellValue::number(6));
    EXPECT_EQ(sheet->merges(), (std::vector<office::CellRect>{{{5, 1}, {6, 2}}}));
}

// A formula reads as the result a spreadsheet computed, and as its own text when nobody computed
// one: the writer left the result empty, or wrote one and asked for every formula to be computed
// on opening (as writers that compute nothing do, with 0 as the result).
TEST_F(XlsxReaderTest, AFormulaReadsAsItsComputedResultOrElseAsItsText) {
    const std::string cells =
        "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v></v></c><c r=\"B1\"><f>1+1</f><v/></c>"
        "<c r=\"C1\" t=\"str\"><f>\"a\"</f><v></v></c><c r=\"D1\"><f>2+2</f><v>4</v></c>"
        "<c r=\"E1\" t=\"str\"><f>\"a\"</f><v>a</v></c>"
        "<c r=\"F1\"><f t=\"shared\" si=\"0\"/><v>5</v></c><c r=\"G1\"><v>7</v></c></row>";
    const struct {
        const char* what;
        std::string calculation;
        std::vector<std::string> texts; // A1 to G1
    } cases[] = {
        {"results computed", "", {"=1+1", "=1+1", "=\"a\"", "4", "a", "5", "7"}},
        {"every formula to be computed on opening",
         "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/>",
         {"=1+1", "=1+1", "=\"a\"", "=2+2", "=\"a\"", "", "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file("formulas.xlsx");
        ASSERT_TRUE(writeXlsx(path, cells, "", {{"xl/workbook.xml", workbookPart(c.calculation)}}));
        const auto book = office::Workbook::create("x", 0);
        ASSERT_TRUE(office::readWorkbookFile(path, *book));
        const auto sheet = book->worksheet(1);
        for (int column = 1; column <= static_cast<int>(c.texts.size()); ++column) {
            const std::string& text = c.texts[static_cast<std::size_t>(column - 1)];
            EXPECT_EQ(sheet->cell(1, column)->value().toText(), text) << column;
            // A formula read as its text stays a formula when the workbook is written again.
            const office::Cell* cell = sheet->find({1, column});
            EXPECT_EQ(cell && cell->formula, text.starts_with('=')) << column;
        }
    }
}

TEST_F(XlsxReaderTest, DatesOfAWorkbookCountingFrom1904ReadTheSame) {
    const std::string styles =
        std::string("<styleSheet xmlns=\"") + kMain +
        "\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    const std::string path = file("mac.xlsx");
    ASSERT_TRUE(writeXlsx(
        path, "<row><c s=\"1\"><v>43834</v></c><c><v>43834</v></c></row>", "",
        {{"xl/workbook.xml", workbookPart("<workbookPr date1904=\"1\"/>")}, {"xl/styles.xml", styles}}));
    const auto book = office::Workbook::create("x", 0);
    ASSERT_TRUE(office::readWorkbookFile(path, *book));
    EXPECT_EQ(book->worksheet(1)->cell(1, 1)->value().toText(), "2024-01-05");
    EXPECT_EQ(book->worksheet(1)->cell(1, 2)->value().toText(), "43834");
}

TEST_F(XlsxReaderTest, ADamagedSheetRefusesTheFile) {
    const std::string sound = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>";
    struct Case {
        const char* what;
        std::string sheetData;
        std::string sheetEnd;
    };
    const Case cases[] = {
        {"a sheet cut in half", sound.substr(0, sound.size() / 2), ""},
        {"a row number past any int", "<row r=\"99999999999\"><c><v>1</v></c></row>", ""},
        {"a row counted past the sheet", "<row r=\"1048576\"/><row><c><v>1</v></c></row>", ""},
        {"a column counted past the sheet", "<row><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>", ""},
        {"a cell name that is no cell", "<row><c r=\"A0\"><v>1</v></c></row>", ""},
        {"a shared string that is not there", "<row><c t=\"s\"><v>5</v></c></row>", ""},
        {"a merge outside the sheet", sound, "<mergeCells><mergeCell ref=\"A1:ZZZZ2\"/></mergeCells>"},
        {"a sheet part that is missing", "", ""},
    };
    for (const auto& [what, sheetData, sheetEnd] : cases) {
        const std::string path = file("damaged.xlsx");
        ASSERT_TRUE(writeXlsx(path, sheetData, sheetEnd)) << what;
        const auto book = office::Workbook::create("x", 0);
        const office::Outcome read = office::readWorkbookFile(path, *book);
        EXPECT_FALSE(read) << what;
        EXPECT_NE(read.error.find("damaged.xlsx"), std::string::npos) << what;
    }
    // Shared strings that are named but cannot be read are damage too, not an empty table.
    const std::string path = file("strings.xlsx");
    ASSERT_TRUE(writeXlsx(path, sound, "", {{"xl/sharedStrings.xml", "<sst><si><t>cut"}}));
    const auto book = office::Workbook::create("x", 0);
    EXPECT_FALSE(office::readWorkbookFile(path, *book));
}

TEST_F(XlsxReaderTest, AForgedEntrySizeIsRefusedWithoutAllocatingIt) {
    if (!testsupport::kAddressSpaceCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
    const std::string path = file("forged.xlsx");
    ASSERT_TRUE(writeXlsx(path, "<row><c><v>1</v></c></row>"));
    std::string zip = bytesOf(path);
    forgeSize(zip, "xl/worksheets/sheet1.xml", 0xFFFFFFF0u);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << zip;
    // Under a memory limit far below the declared size the reader must answer, not abort.
    EXPECT_EXIT(readUnderMemoryLimit(path), ::testing::ExitedWithCode(0), "");
}

} // namespace
