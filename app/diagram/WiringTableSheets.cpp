/*
 * Copies the wiring tables between workbook sheets and tables or grids, cell for cell as text.
 * Reading stops at the first blank cell down column 0 and along row 0.
 */
#include "app/diagram/WiringTableSheets.h"

#include "services/FGridDataSet.h"
#include "services/WhiteSpace.h"

namespace {

bool blank(const std::string& text) {
    return trelmo::services::trimmed(text).empty();
}

} // namespace

void ReadSheetTable(const KQExceldata& cells, KQGrid& table) {
    int rows = 0;
    // Whitespace counts as blank, and counting stops at the first blank: if row 4's first cell is
    // blank the table has 4 rows, even when later rows are filled.
    while (rows < cells.rowcount && !blank(cells.GetData(rows, 0)))
        ++rows;
    int columns = 0;
    while (columns < cells.colcount && !blank(cells.GetData(0, columns)))
        ++columns;
    table.clear();
    table.SetNum(rows, columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            table.SetData(row, column, cells.GetData(row, column));
}

CKQExcelData SheetOfGrid(const std::string& name, ui::Grid* grid) {
    CKQExcelData sheet;
    sheet.name = name;
    if (!grid)
        return sheet;
    for (int row = 0; row < grid->rowCount(); ++row) {
        std::vector<CKQExcelCellData>& cells = sheet.rows.emplace_back();
        for (int column = 0; column < grid->columnCount(); ++column) {
            CKQExcelCellData& cell = cells.emplace_back();
            cell.text = FGridDataSet::GetStr(grid, row, column);
        }
    }
    return sheet;
}
