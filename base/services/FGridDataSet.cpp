/*
 * Implements the grid value helpers. Texts, integers and reals go through the grid's item text,
 * converted with KQT::int2str and double2str on the way in and os::parseInt and parseDouble on the
 * way out. The check, colour and list setters first turn the cell into the matching type through
 * typedCell and then set it. Their readers only look the cell up through cellOf, which never
 * changes its type. A null grid makes every setter do nothing and GetStr give "".
 */
#include "services/FGridDataSet.h"

#include "os/NumberText.h"
#include "services/CGridCellCheck.h"
#include "services/CGridComboCells.h"
#include "toolkit/KQT.h"
#include "ui/grid/GridComboCell.h"

namespace {

// The cell after turning it into the type, or null outside the grid.
template <typename Cell>
Cell* typedCell(ui::Grid* grid, int row, int col, const ui::GridCellClass& cellClass) {
    // A null grid, or a setCellType that refuses, gives null without asking for the cell; the
    // dynamic_cast also gives null when the cell that results is not a Cell.
    if (!grid || !grid->setCellType(row, col, cellClass))
        return nullptr;
    return dynamic_cast<Cell*>(grid->getCell(row, col));
}

// Reads the cell only and never changes its type, so asking a plain text cell for a check or
// colour finds null rather than converting it.
template <typename Cell> const Cell* cellOf(ui::Grid* grid, int row, int col) {
    return grid ? dynamic_cast<const Cell*>(grid->getCell(row, col)) : nullptr;
}

} // namespace

void FGridDataSet::SetStr(ui::Grid* grid, int row, int col, const std::string& text) {
    if (grid)
        grid->setItemText(row, col, text);
}

void FGridDataSet::SetStr(ui::Grid* grid, int row, int col, int value) {
    SetStr(grid, row, col, KQT::int2str(value));
}

void FGridDataSet::SetStr(ui::Grid* grid, int row, int col, double value, int decimals) {
    SetStr(grid, row, col, KQT::double2str(value, decimals));
}

std::string FGridDataSet::GetStr(ui::Grid* grid, int row, int col) {
    return grid ? grid->getItemText(row, col) : std::string();
}

void FGridDataSet::GetStr(ui::Grid* grid, int row, int col, std::string& text) {
    text = GetStr(grid, row, col);
}

int FGridDataSet::Getint(ui::Grid* grid, int row, int col) {
    // The text goes straight to os::parseInt, so whatever it makes of an empty or non-numeric text
    // (a null grid included) is the result.
    return os::parseInt(GetStr(grid, row, col));
}

void FGridDataSet::Getint(ui::Grid* grid, int row, int col, int& value) {
    value = Getint(grid, row, col);
}

double FGridDataSet::Getdouble(ui::Grid* grid, int row, int col) {
    return os::parseDouble(GetStr(grid, row, col));
}

void FGridDataSet::Getdouble(ui::Grid* grid, int row, int col, double& value) {
    value = Getdouble(grid, row, col);
}

void FGridDataSet::SetCheck(ui::Grid* grid, int row, int col, bool checked) {
    if (auto* cell = typedCell<CGridCellCheck>(grid, row, col, CGridCellCheck::GetThisClass()))
        cell->SetCheck(checked ? 1 : 0);
}

bool FGridDataSet::GetCheck(ui::Grid* grid, int row, int col) {
    const auto* cell = cellOf<CGridCellCheck>(grid, row, col);
    // Any non-zero stored state counts as checked; a null cell, from a null grid or a cell of
    // another type, reads as unchecked.
    return cell && cell->GetCheck() != 0;
}

void FGridDataSet::GetCheck(ui::Grid* grid, int row, int col, bool& checked) {
    checked = GetCheck(grid, row, col);
}

void FGridDataSet::GetCheck(ui::Grid* grid, int row, int col, int& checked) {
    // Normalised to 1 or 0 whatever non-zero value the cell stored.
    checked = GetCheck(grid, row, col) ? 1 : 0;
}

void FGridDataSet::SetColor(ui::Grid* grid, int row, int col, int colorIndex, bool byBlockLayer) {
    if (auto* cell = typedCell<CGridCellColorCombo>(grid, row, col, CGridCellColorCombo::GetThisClass())) {
        cell->SetByBlockLayer(byBlockLayer);
        cell->SetColor(colorIndex);
    }
}

int FGridDataSet::GetColor(ui::Grid* grid, int row, int col) {
    const auto* cell = cellOf<CGridCellColorCombo>(grid, row, col);
    // 0 stands both for "no colour cell here" and for a stored index of 0; the caller cannot tell
    // them apart.
    return cell ? cell->GetColor() : 0;
}

void FGridDataSet::GetColor(ui::Grid* grid, int row, int col, int& colorIndex) {
    colorIndex = GetColor(grid, row, col);
}

void FGridDataSet::GetColor(ui::Grid* grid, int row, int col, short& colorIndex) {
    // Narrowed to short, so an index beyond short's range does not come back unchanged.
    colorIndex = static_cast<short>(GetColor(grid, row, col));
}

void FGridDataSet::SetList(ui::Grid* grid, int row, int col, const std::string& value,
                           const std::vector<std::string>& options, bool dropList) {
    auto* cell = typedCell<ui::GridComboCell>(grid, row, col, ui::GridComboCell::thisClass());
    if (!cell)
        return;
    // Only a drop list sets a style; otherwise the style stays as setCellType left it.
    if (dropList)
        cell->setStyle(ui::CbsDropDownList);
    // Options go in before the text, so the value is set against the new list.
    cell->setOptions(options);
    cell->setText(value);
}

void FGridDataSet::SetList(ui::Grid* grid, int row, int col, int value,
                           const std::vector<std::string>& options, bool dropList) {
    SetList(grid, row, col, KQT::int2str(value), options, dropList);
}

void FGridDataSet::SetList(ui::Grid* grid, int row, int col, double value,
                           const std::vector<std::string>& options, bool dropList) {
    // Reals always get 6 decimals here, whereas SetStr lets the caller choose the count.
    SetList(grid, row, col, KQT::double2str(value, 6), options, dropList);
}
