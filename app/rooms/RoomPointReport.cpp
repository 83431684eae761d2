/*
 * Builds one spreadsheet sheet from gathered room data and hands it to WriteExceldata. Rows are
 * appended in order while a counter keeps each row's spreadsheet number. That lets every floor's
 * subtotal name the exact range of its own room rows in a SUM formula.
 */
#include "app/rooms/RoomPointReport.h"

#include "app/rooms/CRoomData.h"
#include "app/rooms/RoomTags.h"

#include "entities/ReportCells.h"

#include "config/CRoomCFGArray.h"
#include "services/CExcelWriter.h"
#include "toolkit/KQT.h"

#include "os/NumberText.h"

#include <cstdio>

namespace {

constexpr const char* kSheetName = "信息点统计";
// The columns before the item columns of the subtotal: floor, number, room name.
constexpr int kLeadingColumns = 3;

// Type 1 with ivalue carries an integer; text goes through textCell.
CKQExcelCellData integerCell(int value) {
    CKQExcelCellData cell;
    cell.type = 1;
    cell.ivalue = value;
    return cell;
}

// For rows 2 to 5 this gives "=SUM(" followed by the column's letters and 2, a colon, the same
// letters and 5, and ")". The letters come from KQT::ExcelColNoToName.
std::string sumFormula(int column, int first, int last) {
    const std::string letters = KQT::ExcelColNoToName(column);
    char formula[64];
    std::snprintf(formula, sizeof formula, "=SUM(%s%d:%s%d)", letters.c_str(), first, letters.c_str(), last);
    return formula;
}

} // namespace

CKQExcelData RoomReportSheet(const CRoomData& data, const CRoomCFGArray& items) {
    CKQExcelData sheet;
    sheet.name = kSheetName;
    // With n item records the header has 2 + (n − 1) = n + 1 cells. The subtotal's item columns
    // therefore run from 4 to n + 1. For n = 5 that is columns 4, 5 and 6.
    const int columns = static_cast<int>(items.records.size()) + 1;
    std::vector<CKQExcelCellData>& header = sheet.rows.emplace_back();
    header.push_back(textCell("楼层"));
    header.push_back(textCell("编号"));
    for (std::size_t k = 1; k < items.records.size(); ++k)
        header.push_back(textCell(items.records[k].ROOMNAME));
    // Row 1 is the header, so the first room lands in row 2. A floor with rooms in rows 2 and 3
    // sums rows 2 to 3, puts its subtotal in row 4, and the next floor starts at row 5.
    int row = 2;
    for (const RoomFrameData& frame : data.frames) {
        const int first = row;
        for (const RoomRowData& room : frame.rows) {
            std::vector<CKQExcelCellData>& cells = sheet.rows.emplace_back();
            cells.push_back(textCell(frame.floor));
            cells.push_back(integerCell(os::parseInt(room.num)));
            cells.push_back(textCell(room.name));
            cad::StringArray values;
            // One integer cell follows the room name for each value the separator splits off.
            KQT::Str2Arr(room.values, kRoomValueSeparator, values);
            for (const std::string& value : values)
                cells.push_back(integerCell(os::parseInt(value)));
            ++row;
        }
        std::vector<CKQExcelCellData>& subtotal = sheet.rows.emplace_back();
        subtotal.push_back(textCell(frame.floor + "汇总"));
        subtotal.push_back(textCell(""));
        subtotal.push_back(textCell(""));
        // A floor without rooms has nothing to sum: its items count 0.
        for (int column = kLeadingColumns + 1; column <= columns; ++column)
            subtotal.push_back(frame.rows.empty() ? integerCell(0)
                                                  : textCell(sumFormula(column, first, row - 1)));
        ++row;
    }
    return sheet;
}

void RoomPointReport(const CRoomData& data, const CRoomCFGArray& items) {
    std::vector<CKQExcelData> sheets{RoomReportSheet(data, items)};
    WriteExceldata(sheets);
}
