#include "OfficeTestSupport.h"
#include "office/WorkbookReader.h"

#include <cstdlib>
#include <fstream>

namespace {

using office::CellValue;

// The workbook the legacy fixture was converted from (see fixtures/README.md).
std::shared_ptr<office::Workbook> fixtureSource() {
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

class XlsReaderTest : public officetest::OutputFolderTest {};

TEST_F(XlsReaderTest, ReadsTheValuesOfALegacyWorkbook) {
    // Remaking the fixture starts from the source workbook saved where this variable says.
    if (const char* keep = std::getenv("LEGACY_XLS_SOURCE")) {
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
        for (const auto& [ref, cell] : want.storedCells())
            EXPECT_EQ(got.find(ref) ? got.find(ref)->value : CellValue(), cell.value)
                << office::cellName(ref);
    }
}

TEST_F(XlsReaderTest, ADamagedLegacyFileIsRefused) {
    const std::string path = file("damaged.xls");
    std::ofstream(path, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage");
    const auto read = office::Workbook::create("damaged.xls", 0);
    EXPECT_FALSE(office::readWorkbookFile(path, *read));
}

} // namespace
