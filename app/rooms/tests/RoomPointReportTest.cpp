// The point report: rooms floor by floor with a subtotal row each, read back with an independent
// reader.

#include "RoomsFixture.h"

#include "app/rooms/CRoomData.h"
#include "app/rooms/RoomPointReport.h"

#include "config/CRoomCFGArray.h"

#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include "shared/HostSettings.h"

#include <filesystem>

namespace {

// Room i gets its values, number i+1 as text and name "R" followed by i+1. Its first two fields
// stay empty.
RoomFrameData floorOf(const std::string& floor, const std::vector<std::string>& values) {
    RoomFrameData frame;
    frame.floor = floor;
    for (std::size_t i = 0; i < values.size(); ++i)
        frame.rows.push_back({{}, {}, values[i], std::to_string(i + 1), "R" + std::to_string(i + 1)});
    return frame;
}

class RoomPointReportTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        shared::HostSettings::instance().setOutputFolder(m_output.path());
        // Four items are set up. As the header test shows, the first item's name yields the two
        // headers for floor and number.
        items.records.resize(4);
        const char* const names[] = {"楼层&编号", "房间名称", "语音点", "外网点"};
        for (std::size_t k = 0; k < 4; ++k)
            items.records[k].ROOMNAME = names[k];
    }

    // The written workbook's cells, one line each: coordinate, data type, value.
    std::string written() {
        const std::string book = m_output.file("Book1.xlsx");
        if (!std::filesystem::exists(book))
            return "(no workbook)";
        // data_type is openpyxl's s, n or f, for string, number or formula. Empty cells are left
        // out.
        const testsupport::ScriptRun read = testsupport::runPython(m_output, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print("sheet", sheet.title)
    for row in sheet.iter_rows(min_row=2):
        print(" ".join("%s:%s" % (c.data_type, c.value) for c in row if c.value is not None))
)",
                                                                   book);
        EXPECT_EQ(read.status, 0) << read.output;
        return read.output;
    }

    testsupport::TempFolder m_output;
    CRoomCFGArray items;
};

TEST_F(RoomPointReportTest, FloorsOfThreeAndTwoRoomsAndAnEmptyOneGetTheirSubtotals) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    CRoomData data;
    data.frames = {floorOf("5F", {"1;2;", "0;1;", "3;0;"}), floorOf("6F", {"1;1;", "2;2;"}),
                   floorOf("7F", {})};
    RoomPointReport(data, items);
    testsupport::expectResourcesBalanced();
    // The values "1;2;" fill columns D and E. 7F has no rooms and gets zeros instead of SUM
    // formulas; 5F's subtotal in row 5 covers rows 2 to 4.
    EXPECT_EQ(written(), "sheet 信息点统计\n"
                         "s:5F n:1 s:R1 n:1 n:2\n"
                         "s:5F n:2 s:R2 n:0 n:1\n"
                         "s:5F n:3 s:R3 n:3 n:0\n"
                         "s:5F汇总 f:=SUM(D2:D4) f:=SUM(E2:E4)\n"
                         "s:6F n:1 s:R1 n:1 n:1\n"
                         "s:6F n:2 s:R2 n:2 n:2\n"
                         "s:6F汇总 f:=SUM(D6:D7) f:=SUM(E6:E7)\n"
                         "s:7F汇总 n:0 n:0\n");
}

TEST_F(RoomPointReportTest, AFloorWithASlashTurnsTheSheetAndLaterSubtotalsToText) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    CRoomData data;
    data.frames = {floorOf("1F", {"1;1;"}), floorOf("2/3", {"2;0;"})};
    RoomPointReport(data, items);
    // The 1F subtotal stays a formula, while the subtotal of the floor named "2/3" holds the same
    // SUM texts as strings.
    EXPECT_EQ(written(), "sheet 信息点统计\n"
                         "s:1F n:1 s:R1 n:1 n:1\n"
                         "s:1F汇总 f:=SUM(D2:D2) f:=SUM(E2:E2)\n"
                         "s:2/3 n:1 s:R1 n:2 n:0\n"
                         "s:2/3汇总 s:=SUM(D4:D4) s:=SUM(E4:E4)\n");
}

TEST_F(RoomPointReportTest, TheHeaderNamesFloorNumberAndTheItemsFromTheSecond) {
    // With no frames the sheet holds only the header row.
    const CKQExcelData sheet = RoomReportSheet(CRoomData(), items);
    ASSERT_EQ(sheet.rows.size(), 1u);
    std::vector<std::string> header;
    for (const CKQExcelCellData& cell : sheet.rows[0])
        header.push_back(cell.text);
    EXPECT_EQ(header, (std::vector<std::string>{"楼层", "编号", "房间名称", "语音点", "外网点"}));
}

} // namespace
