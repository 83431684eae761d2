#pragma once
// The wiring tables as sheets of a workbook, cell for cell: the pipe-line table in "PDSGXCFG", the
// block-line table in "BPDSCFG".

#include "services/CKQExcelData.h"
#include "services/KQExceldata.h"
#include "toolkit/KQGrid.h"

#include "ui/grid/Grid.h"

#include <string>

inline constexpr const char* kPipeLineSheet = "PDSGXCFG";
inline constexpr const char* kBlockLineSheet = "BPDSCFG";

// Fills the table from the sheet as the sheet reader numbers it (from its row and column 0): as many
// rows as lead with a non-blank first cell, as many columns as lead with a non-blank cell in row 0.
// An empty sheet (a missing file or sheet) gives an empty table.
void ReadSheetTable(const KQExceldata& cells, KQGrid& table);
// A sheet of that name holding every cell text of the grid, fixed cells included; no grid gives a
// sheet without rows.
CKQExcelData SheetOfGrid(const std::string& name, ui::Grid* grid);
