#pragma once
// The cells statistics sheets and reports are made of: a text cell and a real-number cell handed to
// the spreadsheet writers.

#include "services/CKQExcelCellData.h"

#include <string>

inline CKQExcelCellData textCell(const std::string& text) {
    CKQExcelCellData cell;
    cell.type = 0;
    cell.text = text;
    return cell;
}

inline CKQExcelCellData realCell(double value) {
    CKQExcelCellData cell;
    cell.type = 2;
    cell.dvalue = value;
    return cell;
}
