/*
 * Tests the legacy .xls reader against a stored fixture and against workbook streams built record
 * by record from the fixture helpers. Each test reads into an empty workbook with readWorkbookFile
 * and checks values, number formats or the text form of cells, and every refused file must give an
 * Outcome whose error names it. Records use 0-based rows and columns, while the workbook API uses
 * 1-based ones or A1 names, so at(1, 0) lands in A2.
 */
#include "XlsFixture.h"
#include "office/WorkbookReader.h"
#include "testing/OutputFolder.h"

#include <cstdlib>
#include <fstream>

namespace {

using office::CellValue;

// The workbook the legacy fixture was converted from (see fixtures/README.md).
std::shared_ptr<office::Workbook> fixtureSource() {
    // Rows and columns here are 1-based; A1 and C3 are left empty, so the comparison also covers
    // gaps.
    auto book = office::Workbook::create("legacy", 2);
    auto devices = book->worksheet(1);
    EXPECT_TRUE(devices->setName("设备"));
    devices->cell(1, 2)->setValue(CellValue::text("x"));
    devices->cell(1, 3)->setValue(CellValue::text("y"));
    devices->cell(2, 1)->setValue(CellValue::text("r1"));
    devices->cell(2, 2)->setValue(CellValue::number(12.5));
    devices->cell(2, 3)->setValue(CellValue::text("中文"));
    devices->cell(3, 1)->setValue(CellValue::text("r2"));
    devices->cell(3, 2)->setValue(CellValue::number(3));
    EXPECT_TRUE(book->worksheet(2)->setName("Other"));
    book->worksheet(2)->cell(1, 1)->setValue(CellValue::text("z"));
    return book;
}

class XlsReaderTest : public testsupport::OutputFolderTest {};

TEST_F(XlsReaderTest, ReadsTheValuesOfALegacyWorkbook) {
    // Remaking the fixture starts from the source workbook saved where this variable says.
    if (const char* keep = std::getenv("LEGACY_XLS_SOURCE")) {
        // After saving, the test still compares against the fixture, so setting the variable does
        // not skip the check.
        ASSERT_TRUE(fixtureSource()->saveAs(keep));
    }
    const auto source = fixtureSource();
    const auto read = office::Workbook::create("legacy.xls", 0);
    ASSERT_TRUE(office::readWorkbookFile(OFFICE_FIXTURES "/legacy.xls", *read));
    ASSERT_EQ(read->worksheetCount(), source->worksheetCount());
    for (int i = 1; i <= source->worksheetCount(); ++i) {
        const auto& want = *source->worksheet(i);
        const auto& got = *read->worksheet(i);
        EXPECT_EQ(got.name(), want.name());
        ASSERT_EQ(got.storedCells().size(), want.storedCells().size()) << want.name();
        // A cell the read result lacks compares as an empty CellValue, which no stored source
        // value equals.
        for (const auto& [ref, cell] : want.storedCells())
            EXPECT_EQ(got.find(ref) ? got.find(ref)->value : CellValue(), cell.value)
                << office::cellName(ref);
    }
}

using namespace testsupport;

// A formula record with a cached number, or with a special cached value (0 text in a STRING
// record after it, 1 boolean, 2 error, 3 empty text).
std::string formula(std::uint16_t row, std::uint16_t column, double value, std::uint16_t style = 0) {
    // The cached value is an 8-byte double, followed by 2, 4 and 2 zero bytes; the last pair is
    // the expression length, so no formula tokens follow.
    return record(0x0006, at(row, column, style) + f64(value) + u16(0) + u32(0) + u16(0));
}
std::string specialFormula(std::uint16_t row, std::uint16_t column, std::uint8_t kind, std::uint8_t flag) {
    // Byte 0 holds the kind and byte 2 the boolean or error code, and the closing 0xFFFF marks the
    // cached value as not a number.
    const std::string cached = u8(kind) + u8(0) + u8(flag) + u8(0) + u8(0) + u8(0) + u16(0xFFFF);
    return record(0x0006, at(row, column) + cached + u16(0) + u32(0) + u16(0));
}
std::string labelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index) {
    return record(0x00FD, at(row, column) + u32(index));
}
std::string rk(std::uint16_t row, std::uint16_t column, std::uint32_t value) {
    return record(0x027E, at(row, column) + u32(value));
}

// Shared strings "名称", "abcde" (begun in one-byte characters, ended in two-byte ones in a
// CONTINUE record) and "x"; number format 164 and the cell style 1 that uses it.
std::string sampleGlobals() {
    // Both counts are 3; the second string declares 5 one-byte characters, but only "abc" is in
    // this SST record.
    const std::string sst = record(0x00FC, u32(3) + u32(3) + wide(u"名称") + u16(5) + u8(0) + "abc");
    // A CONTINUE starts with a fresh flags byte; 0x01 switches the rest of "abcde" to two-byte
    // characters, then "x" follows whole.
    const std::string more = record(0x003C, u8(0x01) + u16('d') + u16('e') + narrow("x"));
    // Style 0 uses format 0 and style 1 uses format 164, so a cell written in style 1 shows
    // "0.000".
    return sst + more + record(0x041E, u16(164) + narrow("0.000")) + xf(0) + xf(164);
}

// Row 0 holds the shared strings, row 1 a NUMBER in style 1 and two RKs, row 2 a MULRK over
// columns 0 to 2, row 3 two BOOLERRs and a LABEL, and row 4 the formulas.
std::string sampleCells() {
    // RK low bits 0x02 mark an integer and 0x03 an integer divided by 100, so 7 << 2 | 0x02 reads
    // 7 and 1234 << 2 | 0x03 reads 12.34; in the MULRK, -2 * 4 | 0x02 reads -2, 0x3FE00000 without
    // flag bits is the upper half of the double 0.5, and the closing 2 must equal the last column.
    return labelSst(0, 0, 0) + labelSst(0, 1, 1) + labelSst(0, 2, 2) +
           record(0x0203, at(1, 0, 1) + f64(12.5)) + rk(1, 1, 7 << 2 | 0x02) + rk(1, 2, 1234 << 2 | 0x03) +
           record(0x00BD, u16(2) + u16(0) + u16(0) + u32(1 << 2 | 0x02) + u16(0) + u32(-2 * 4 | 0x02) +
                              u16(0) + u32(0x3FE00000) + u16(2)) +
           record(0x0205, at(3, 0) + u8(1) + u8(0)) + record(0x0205, at(3, 1) + u8(0x07) + u8(1)) +
           record(0x0204, at(3, 2) + narrow("plain")) + formula(4, 0, 3.5) + specialFormula(4, 1, 0, 0) +
           record(0x0207, wide(u"公式")) + specialFormula(4, 2, 1, 0) + specialFormula(4, 3, 3, 0) +
           specialFormula(4, 4, 2, 0x2A);
}

TEST_F(XlsReaderTest, ReadsEveryKindOfCellAsTheSpreadsheetShowsIt) {
    const std::string path = file("kinds.xls");
    ASSERT_TRUE(writeXls(
        path, workbookStream(sampleGlobals(), {{u"设备", sampleCells()},
                                               {u"Other", record(0x0204, at(0, 0) + narrow("z"))}})));
    const auto book = office::Workbook::create("kinds.xls", 0);
    const office::Outcome read = office::readWorkbookFile(path, *book);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(book->worksheetCount(), 2);
    EXPECT_EQ(book->worksheet(2)->name(), "Other");
    EXPECT_EQ(book->worksheet(2)->cell(1, 1)->value(), CellValue::text("z"));
    const auto sheet = book->worksheet(1);
    EXPECT_EQ(sheet->name(), "设备");
    // Error codes read as text, 0x07 as "#DIV/0!" and 0x2A as "#N/A", and a formula with empty
    // cached text (kind 3) reads as an empty value.
    const std::pair<const char*, CellValue> cells[] = {
        {"A1", CellValue::text("名称")},    {"B1", CellValue::text("abcde")},
        {"C1", CellValue::text("x")},       {"A2", CellValue::number(12.5)},
        {"B2", CellValue::number(7)},       {"C2", CellValue::number(12.34)},
        {"A3", CellValue::number(1)},       {"B3", CellValue::number(-2)},
        {"C3", CellValue::number(0.5)},     {"A4", CellValue::boolean(true)},
        {"B4", CellValue::text("#DIV/0!")}, {"C4", CellValue::text("plain")},
        {"A5", CellValue::number(3.5)},     {"B5", CellValue::text("公式")},
        {"C5", CellValue::boolean(false)},  {"D5", CellValue()},
        {"E5", CellValue::text("#N/A")},
    };
    for (const auto& [name, value] : cells)
        EXPECT_EQ(sheet->range(name, name)->value(), value) << name;
    EXPECT_EQ(sheet->find({2, 1})->numberFormat, "0.000");
    EXPECT_EQ(sheet->range("C5", "C5")->value().toText(), "0");
    EXPECT_EQ(sheet->range("A4", "A4")->value().toText(), "-1");
}

// Dates and times read in one form whichever kind of file holds them.
TEST_F(XlsReaderTest, ADateReadsTheSameFromEveryKindOfFile) {
    const double morning = 45296 + 8.5 / 24; // 2024-01-05 08:30

    const std::string xls = file("dates.xls");
    // Style 1 uses built-in format 14 and style 2 the custom 165, so A1 holds a date and B1 a date
    // with a time, the latter behind a formula's cached result.
    const std::string formats = record(0x041E, u16(165) + narrow("yyyy/m/d h:mm")) + xf(0) + xf(14) + xf(165);
    ASSERT_TRUE(writeXls(xls, workbookStream(formats, {{u"S", record(0x0203, at(0, 0, 1) + f64(45296)) +
                                                                  formula(0, 1, morning, 2)}})));
    // A file counting its days from 1904 gives the same day a smaller serial.
    const std::string mac = file("mac.xls");
    // The 0x0022 record set to 1 selects the 1904 count, and 1462 is the gap between the two
    // counts; here both cells are plain NUMBER records.
    ASSERT_TRUE(
        writeXls(mac, workbookStream(record(0x0022, u16(1)) + formats,
                                     {{u"S", record(0x0203, at(0, 0, 1) + f64(45296 - 1462)) +
                                                 record(0x0203, at(0, 1, 2) + f64(morning - 1462))}})));

    const std::string xlsx = file("dates.xlsx");
    {
        const auto book = office::Workbook::create("dates", 1);
        const auto sheet = book->worksheet(1);
        sheet->cell(1, 1)->setValue(CellValue::number(45296));
        sheet->cell(1, 1)->setNumberFormat("yyyy-mm-dd");
        sheet->cell(1, 2)->setValue(CellValue::number(morning));
        sheet->cell(1, 2)->setNumberFormat("yyyy/m/d h:mm");
        ASSERT_TRUE(book->saveAs(xlsx));
    }

    const std::string xml = file("dates.xml");
    std::ofstream(xml) << R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
<Worksheet ss:Name="S"><Table><Row>
<Cell><Data ss:Type="DateTime">2024-01-05T00:00:00.000</Data></Cell>
<Cell><Data ss:Type="DateTime">2024-01-05T08:30:00.000</Data></Cell>
</Row></Table></Worksheet></Workbook>)";

    for (const std::string& path : {xls, mac, xlsx, xml}) {
        const auto book = office::Workbook::create("dates", 0);
        const office::Outcome read = office::readWorkbookFile(path, *book);
        ASSERT_TRUE(read) << read.error;
        // The text form ignores each cell's own pattern: a date reads as yyyy-mm-dd and, with a
        // time, adds seconds even though the format shows only h:mm.
        EXPECT_EQ(book->worksheet(1)->cell(1, 1)->value().toText(), "2024-01-05") << path;
        EXPECT_EQ(book->worksheet(1)->cell(1, 2)->value().toText(), "2024-01-05 08:30:00") << path;
    }
}

TEST_F(XlsReaderTest, DamagedRecordsRefuseTheFile) {
    const std::string cells = sampleCells();
    const std::string sound = workbookStream(sampleGlobals(), {{u"s", cells}});
    std::string oldVersion = sound;
    oldVersion[4] = 0x00; // BIFF5 in the globals' BOF
    oldVersion[5] = 0x05;
    // The first case ends in a LABELSST header claiming 200 bytes of which six follow; the offsets
    // 0 and 0xFFFFFF land on the globals' BOF and beyond the end; a MULRK from column 0 with one
    // value must end at 0, not 5; and cutting two bytes from the sound stream splits its final EOF
    // header.
    const std::pair<const char*, std::string> cases[] = {
        {"a record longer than the stream",
         workbookStream(sampleGlobals(), {{u"s", cells + u16(0x00FD) + u16(200) + at(0, 0), false}})},
        {"a sheet without its end", workbookStream(sampleGlobals(), {{u"s", cells, false}})},
        {"more shared strings counted than present",
         workbookStream(record(0x00FC, u32(5) + u32(5) + narrow("one")), {{u"s", ""}})},
        {"a shared string index past the table",
         workbookStream(sampleGlobals(), {{u"s", labelSst(0, 0, 3)}})},
        {"a text longer than its record",
         workbookStream(sampleGlobals(), {{u"s", record(0x0204, at(0, 0) + u16(50) + u8(0) + "abc")}})},
        {"a sheet placed past the stream",
         workbookStream(record(0x0085, u32(0xFFFFFF) + u16(0) + wide(u"far", true)), {})},
        {"a sheet placed where no sheet begins",
         workbookStream(record(0x0085, u32(0) + u16(0) + wide(u"here", true)), {})},
        {"a row of numbers whose last column disagrees",
         workbookStream("", {{u"s", record(0x00BD, u16(0) + u16(0) + u16(0) + u32(2) + u16(5))}})},
        {"a column beyond the sheet", workbookStream("", {{u"s", record(0x0203, at(0, 20000) + f64(1))}})},
        {"a workbook of an older format", oldVersion},
        {"a stream cut inside a record header", sound.substr(0, sound.size() - 2)},
    };
    for (const auto& [what, stream] : cases) {
        const std::string path = file("damaged.xls");
        ASSERT_TRUE(writeXls(path, stream)) << what;
        const auto book = office::Workbook::create("damaged.xls", 0);
        const office::Outcome read = office::readWorkbookFile(path, *book);
        EXPECT_FALSE(read) << what;
        EXPECT_NE(read.error.find("damaged.xls"), std::string::npos) << what;
    }
}

TEST_F(XlsReaderTest, ADamagedLegacyFileIsRefused) {
    const std::string path = file("damaged.xls");
    // The file opens with the bytes a compound document begins with and then holds plain text, so
    // it looks legacy but cannot be opened as a container.
    std::ofstream(path, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage");
    const auto read = office::Workbook::create("damaged.xls", 0);
    EXPECT_FALSE(office::readWorkbookFile(path, *read));
}

} // namespace
