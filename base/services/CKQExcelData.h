#pragma once
// One sheet of a report: its name, its rows of cells from the top (row i is spreadsheet row i + 1,
// cell j of a row column j + 1) and its merged ranges. Copies are deep. A sheet without a name is
// skipped by the writers.

#include "services/CKQExcelCellData.h"
#include "services/hbcell.h"

#include <string>
#include <vector>

class CKQExcelData {
public:
    CKQExcelData() = default;
    CKQExcelData(const CKQExcelData&) = default;
    CKQExcelData& operator=(const CKQExcelData&) = default;
    ~CKQExcelData() = default;

    std::string name;
    std::vector<std::vector<CKQExcelCellData>> rows;
    std::vector<hbcell> merges; // written by the automation writer only
};
