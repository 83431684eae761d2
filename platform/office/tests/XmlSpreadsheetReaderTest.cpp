/*
 * Checks the conversion between UTF-8 and a named character set used for XML text, and the reader
 * of the spreadsheet XML format: cells placed by their row and column indexes, styles and merges
 * applied, and indexes outside the sheet or files that hold no workbook refused with an error
 * naming the file. Each reader test stores its input bytes in the output folder through the
 * fixture's write helper, then reads that path into a fresh workbook with readWorkbookFile.
 */
#include "office/WorkbookReader.h"
#include "office/XmlCharset.h"
#include "testing/OutputFolder.h"

namespace {

using office::CellValue;

TEST(XmlCharsetTest, KeepsCharactersTheCharacterSetLacksAsReferences) {
    // The euro sign has no place in GB2312, so it stays in the output as a decimal character
    // reference and the result is still valid XML in that set.
    EXPECT_EQ(office::encodeXmlText("<a>宋体€</a>", "GB2312"), std::string("<a>\xCB\xCE\xCC\xE5&#8364;</a>"));
    // A byte that is not valid UTF-8 comes out as the reference for the replacement character; the
    // literal is split because "\xFFb" would read the b as part of the hex escape.
    EXPECT_EQ(office::encodeXmlText("a\xFF"
                                    "b",
                                    "GB2312"),
              std::string("a&#65533;b"));
    // An unknown character-set name gives no result at all, not text.
    EXPECT_FALSE(office::encodeXmlText("a", "no-such-set"));
}

TEST(XmlCharsetTest, ReadsTheGbFamilyAsGb18030) {
    // The label is matched without regard to case.
    EXPECT_EQ(office::decodeToUtf8("\xCB\xCE\xCC\xE5", "gb2312"), std::string("宋体"));
    // GB2312 has no four-byte sequences, so decoding this one under that label shows the GB labels
    // are read with GB18030.
    EXPECT_EQ(office::decodeToUtf8("\x81\x30\x81\x30", "GB2312"), std::string("\xC2\x80"));
    // A lone 0xFF is no character in the GB family, so decoding fails.
    EXPECT_FALSE(office::decodeToUtf8("\xFF", "GBK"));
}

class XmlSpreadsheetReaderTest : public testsupport::OutputFolderTest {
protected:
    // Returns the path so a test can pass it straight to readWorkbookFile.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = file(name);
        testsupport::writeBytes(path, bytes);
        return path;
    }
};

TEST_F(XmlSpreadsheetReaderTest, ReadsCellsWhereTheirIndexesPutThem) {
    // Written here as UTF-8 and encoded to GB2312 before reading, so the reader has to honour the
    // declared encoding. The second row jumps to row 4 and its first cell to column 3;
    // MergeAcross="1" covers columns 3 and 4, so the next cell, which has no index, lands in
    // column 5.
    const std::string xml = R"(<?xml version="1.0" encoding="GB2312"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet" xmlns:html="http://www.w3.org/TR/REC-html40">
<Styles>
<Style ss:ID="Default" ss:Name="Normal"><NumberFormat/></Style>
<Style ss:ID="s21"><Borders><Border ss:Position="Left" ss:LineStyle="Continuous" ss:Weight="1" ss:Color="#FF0000"/></Borders>
<NumberFormat ss:Format="0.00"/></Style>
</Styles>
<Worksheet ss:Name="清单 &amp; 表">
<Table>
<Row><Cell><Data ss:Type="String">名称</Data></Cell><Cell ss:StyleID="s21"><Data ss:Type="Number">1.5</Data></Cell></Row>
<Row ss:Index="4"><Cell ss:Index="3" ss:MergeAcross="1"><Data ss:Type="String">a<html:B>b</html:B></Data></Cell>
<Cell><Data ss:Type="Boolean">1</Data></Cell></Row>
</Table>
</Worksheet>
<Worksheet ss:Name="Empty"/>
</Workbook>
)";
    const auto book = office::Workbook::create("x", 0);
    ASSERT_TRUE(office::readWorkbookFile(write("in.xml", *office::encodeXmlText(xml, "GB2312")), *book));
    ASSERT_EQ(book->worksheetCount(), 2);
    const auto sheet = book->worksheet(1);
    EXPECT_EQ(sheet->name(), "清单 & 表");
    EXPECT_EQ(sheet->cell(1, 1)->value(), CellValue::text("名称"));
    // find gives the stored cell without creating one, so its style can be checked: style s21
    // supplies the "0.00" format and a left border whose Weight 1 becomes Thin and whose colour is
    // #FF0000.
    const office::Cell* styled = sheet->find({1, 2});
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->value, CellValue::number(1.5));
    EXPECT_EQ(styled->numberFormat, "0.00");
    EXPECT_EQ(styled->borders.left, (office::BorderLine{office::BorderWeight::Thin, 0xFF0000}));
    // The inline html:B markup is dropped and its text kept, so the cell reads "a" followed by
    // "b".
    EXPECT_EQ(sheet->cell(4, 3)->value(), CellValue::text("ab"));
    EXPECT_EQ(sheet->merges(), (std::vector<office::CellRect>{{{4, 3}, {4, 4}}}));
    EXPECT_EQ(sheet->cell(4, 5)->value(), CellValue::boolean(true));
    // A1, B1, C4 and E4; the merge's second column D4 stores no cell, and rows 2 and 3 hold
    // nothing.
    EXPECT_EQ(sheet->storedCells().size(), 4u);
    // A self-closing Worksheet still gives a sheet, with no cells.
    EXPECT_TRUE(book->worksheet(2)->storedCells().empty());
}

TEST_F(XmlSpreadsheetReaderTest, IndexesAndMergesOutsideTheSheetRefuseTheFile) {
    // The sheet has 1048576 rows and 16384 columns. A row or cell without an index follows the
    // previous one, so a row after 1048576 would be row 1048577, and a cell after column 16384
    // would be column 16385; row 1048570 merged 7 down would end at 1048577; merging 2147483647
    // across from column 2 overflows an int.
    const std::pair<const char*, const char*> cases[] = {
        {"row past any int",
         R"(<Row ss:Index="99999999999"><Cell><Data ss:Type="Number">1</Data></Cell></Row>)"},
        {"row counted past the sheet", R"(<Row ss:Index="1048576"/><Row><Cell/></Row>)"},
        {"column past the sheet", R"(<Row><Cell ss:Index="16385"/></Row>)"},
        {"column counted past the sheet", R"(<Row><Cell ss:Index="16384"/><Cell/></Row>)"},
        {"merge across past any int", R"(<Row><Cell ss:Index="2" ss:MergeAcross="2147483647"/></Row>)"},
        {"merge down past the sheet", R"(<Row ss:Index="1048570"><Cell ss:MergeDown="7"/></Row>)"},
        {"negative merge", R"(<Row><Cell ss:MergeAcross="-3"/></Row>)"},
    };
    for (const auto& [what, rows] : cases) {
        // Each case is wrapped in the same one-sheet workbook, so only its rows differ.
        const std::string xml = std::string("<?xml version=\"1.0\"?><Workbook "
                                            "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                            "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                                            "<Worksheet ss:Name=\"S\"><Table>") +
                                rows + "</Table></Worksheet></Workbook>";
        const auto book = office::Workbook::create("x", 0);
        const office::Outcome read = office::readWorkbookFile(write("big.xml", xml), *book);
        EXPECT_FALSE(read) << what;
        // The error text has to name the file read.
        EXPECT_NE(read.error.find("big.xml"), std::string::npos) << what;
    }
}

TEST_F(XmlSpreadsheetReaderTest, AFileWithoutWorksheetsGivesOneEmptySheet) {
    const auto book = office::Workbook::create("x", 0);
    ASSERT_TRUE(office::readWorkbookFile(
        write("none.xml",
              "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"/>"),
        *book));
    // A workbook with no Worksheet element still reads as one empty sheet, named Sheet1.
    ASSERT_EQ(book->worksheetCount(), 1);
    EXPECT_EQ(book->worksheet(1)->name(), "Sheet1");
}

TEST_F(XmlSpreadsheetReaderTest, WhatIsNoWorkbookIsRefused) {
    // Plain text, malformed XML (an unclosed Worksheet), a different root element, a byte invalid
    // in the declared encoding, and an empty file.
    const std::pair<const char*, std::string> cases[] = {
        {"text.xml", "just some text"},
        {"broken.xml", "<?xml version=\"1.0\"?><Workbook><Worksheet></Workbook>"},
        {"other.xml", "<?xml version=\"1.0\"?><Document/>"},
        {"badbytes.xml", "<?xml version=\"1.0\" encoding=\"GB2312\"?><Workbook>\xFF</Workbook>"},
        {"empty.xml", ""},
    };
    for (const auto& [name, bytes] : cases) {
        const auto book = office::Workbook::create("x", 0);
        const office::Outcome read = office::readWorkbookFile(write(name, bytes), *book);
        EXPECT_FALSE(read) << name;
        EXPECT_NE(read.error.find(name), std::string::npos) << name;
    }
    const auto book = office::Workbook::create("x", 0);
    // A path that does not exist and a folder are both refused.
    EXPECT_FALSE(office::readWorkbookFile(file("missing.xml"), *book));
    EXPECT_FALSE(office::readWorkbookFile(folder(), *book));
}

} // namespace
