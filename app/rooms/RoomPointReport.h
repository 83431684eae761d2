#pragma once
// The point report "信息点统计": the point counts of every room of the room data written to a
// spreadsheet sheet, floor by floor, each floor closed by its subtotal row.

#include "services/CKQExcelData.h"

class CRoomData;
class CRoomCFGArray;

// The sheet: a header ("楼层", "编号", then the names of the room items from the second on), per
// frame a row per room (floor, number, room name, then the values as integers) and the subtotal
// row (floor + "汇总", two empty cells, a sum formula over the floor's rooms per item column; 0
// per item column for a floor without rooms).
CKQExcelData RoomReportSheet(const CRoomData& data, const CRoomCFGArray& items);
// Writes the sheet into a new workbook of the spreadsheet application.
void RoomPointReport(const CRoomData& data, const CRoomCFGArray& items);
