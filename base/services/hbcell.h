#pragma once
// One merged range of a report sheet: 0-based first and last columns and rows, and the two corner
// names in "A1" form that `setdata` derives from them. Member order is part of the interface.

#include <string>

class hbcell {
public:
    hbcell() = default;
    hbcell(const hbcell&) = default;
    hbcell& operator=(const hbcell&) = default;
    ~hbcell() = default;

    // Column letters of a 1-based column number clamped into 1..256 ("A" to "IV").
    static std::string ExcelColNoToName(int column);
    // Sets name1 from col1 and row1 and name2 from col2 and row2: columns 0 and 2 with rows 3 and 4
    // give "A4" and "C5".
    void setdata();

    int col1 = 0;
    int col2 = 0;
    int row1 = 0;
    int row2 = 0;
    std::string name1;
    std::string name2;
};
