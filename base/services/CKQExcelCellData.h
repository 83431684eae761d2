#pragma once
// One typed cell of a report table handed to the spreadsheet writers: a text, an integer or a real,
// chosen by `type`. Other modules fill the members directly, so their order is part of the interface.

#include <string>

class CKQExcelCellData {
public:
    CKQExcelCellData() = default;
    CKQExcelCellData(const CKQExcelCellData&) = default;
    CKQExcelCellData& operator=(const CKQExcelCellData&) = default;
    ~CKQExcelCellData() = default;

    int type = 0;        // 0 text, 1 integer, 2 real; any other value is a cell without content
    std::string text;    // the content of a text cell
    int ivalue = 0;      // the content of an integer cell
    double dvalue = 0.0; // the content of a real cell
    std::string text2;   // carried along; no writer reads it
};
