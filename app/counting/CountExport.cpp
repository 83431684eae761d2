// qaz: the counts of every count frame per building, floor and zone, sorted through a scratch
// database "COUNTTTD.db" in the project folder and written to the sheet "统计表" of a new workbook.
// A scratch database or workbook that cannot be written fails the command.

#include "app/counting/CBlkCount.h"

#include "app/counting/FloorText.h"

#include "entities/ReportCells.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "services/CExcelWriter.h"
#include "services/CKQExcelData.h"
#include "services/CKQFile.h"
#include "services/CKQStr.h"
#include "services/KQSQL.h"
#include "toolkit/KQT.h"

#include "hostapp/session/CommandStack.h"
#include "shared/CommandLine.h"

#include <algorithm>

namespace {

constexpr const char* kScratchFile = "COUNTTTD.db";
constexpr const char* kScratchTable = "COUNTTTD";
constexpr const char* kSheet = "统计表";
constexpr const char* kSortedRows = "SELECT COUNTTTD.* FROM COUNTTTD ORDER BY 楼名, 楼层,分区";
const cad::StringArray kPlaceColumns = {"楼名", "楼层", "分区"};

// The names counted anywhere that the counting-block table has, in the table's order.
cad::StringArray countColumns(const std::vector<FrameCount>& frames) {
    cad::StringArray counted;
    for (const FrameCount& frame : frames)
        for (const CountItem& item : frame.items)
            counted.push_back(item.name);
    CKQStr::RemoveSameStr(counted, 1);
    cad::StringArray columns;
    for (const EntCount& record : DbBase::instance()->countBlocks.records)
        if (std::find(counted.begin(), counted.end(), record.BBNAME) != counted.end())
            columns.push_back(record.BBNAME);
    return columns;
}

// The frame's count of each column's name, 0 where it has none.
std::vector<CountItem> countsOf(const FrameCount& frame, const cad::StringArray& columns) {
    std::vector<CountItem> counts;
    for (const std::string& name : columns) {
        const auto item = std::find_if(frame.items.begin(), frame.items.end(),
                                       [&](const CountItem& it) { return it.name == name; });
        counts.push_back({name, item != frame.items.end() ? item->count : 0});
    }
    return counts;
}

// One row per single floor of every frame: building, floor with "F", zone and the counts, into
// the scratch table (values bound, so any text is kept as typed). False when the table could not
// be written.
bool writeRows(const std::string& path, const std::vector<FrameCount>& frames, std::size_t countColumnCount) {
    cad::StringArray columns = kPlaceColumns;
    for (std::size_t j = 0; j < countColumnCount; ++j)
        columns.push_back("AAA" + KQT::int2str(static_cast<int>(j)));
    if (!KQSQL::CreatTable(path, kScratchTable, columns))
        return false;
    KQSQL::AData rows(path, kScratchTable);
    for (const FrameCount& frame : frames) {
        cad::StringArray floors;
        ExpandFloors(frame.data.floor, floors);
        for (const std::string& floor : floors) {
            rows.PutCollect(0, frame.data.building);
            rows.PutCollect(1, floor + "F");
            rows.PutCollect(2, frame.data.zone);
            for (std::size_t j = 0; j < frame.items.size(); ++j)
                rows.PutCollect(static_cast<int>(j) + 3, KQT::int2str(frame.items[j].count));
            rows.Adddata();
        }
    }
    return rows.updata();
}

// The sheet: a header of the place columns and the counting names, then the sorted rows; empty
// when no row came back.
CKQExcelData sortedSheet(const std::string& path, const cad::StringArray& columns) {
    CKQExcelData sheet;
    sheet.name = kSheet;
    KQSQL::GData rows(path, kSortedRows);
    if (rows.GetRowCount() == 0)
        return sheet;
    std::vector<CKQExcelCellData> header;
    for (const std::string& place : kPlaceColumns)
        header.push_back(textCell(place));
    for (const std::string& name : columns) {
        const auto record = DbBase::instance()->GetCountBLKdata(name);
        header.push_back(textCell(record ? record->BLNAME : name));
    }
    sheet.rows.push_back(std::move(header));
    for (int row = 0; row < rows.GetRowCount(); ++row, rows.Next()) {
        std::vector<CKQExcelCellData> cells;
        for (int col = 0; col < rows.GetColCount(); ++col)
            cells.push_back(textCell(rows.GetCollect(col)));
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}

} // namespace

void CBlkCount::CountToDatabase() {
    if (!SelectFrames())
        return;
    CountAll();
    const cad::StringArray columns = countColumns(frames);
    for (FrameCount& frame : frames)
        frame.items = countsOf(frame, columns);
    const std::string path = CKQPath::PathPrj() + kScratchFile;
    CKQFile::DeleteFileA(path);
    if (!writeRows(path, frames, columns.size())) {
        // Without the scratch rows the workbook would come out empty.
        shared::CommandLine::instance().print("\n统计数据未能写入临时数据库" + path + ", 没有输出表格");
        cad::CommandStack::instance().failCommand();
    } else {
        std::vector<CKQExcelData> sheets{sortedSheet(path, columns)};
        WriteExceldata(sheets);
    }
    CKQFile::DeleteFileA(path);
}
