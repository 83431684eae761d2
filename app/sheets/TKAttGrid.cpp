/*
 * Builds the attribute grid over a frame control and reads the edited values back. Grid row k+1
 * holds rows[k], so readAttributeGrid must get the same vector, in the same order, that the grid
 * was built from.
 */
#include "app/sheets/TKAttGrid.h"

#include "entities/GridOverFrame.h"

#include "services/FGridDataSet.h"

#include "ui/dc/Color.h"

#include <algorithm>

namespace {

const char* const kHeaders[] = {"ID", "名称", "属性值"};
constexpr int kColumnWidths[] = {70, 150};
constexpr ui::ColorRef kCellColour = ui::rgb(255, 255, 224);

} // namespace

std::unique_ptr<ui::Grid> attributeGrid(ui::Dialog& dialog, int frame, int id,
                                        const std::vector<TKAttRow>& rows,
                                        std::initializer_list<const char*> hiddenTags) {
    std::unique_ptr<ui::Grid> grid = gridOverFrame(dialog, frame, id, kBorderedGridStyle);
    grid->setEditable(true);
    // The extra row is the header.
    grid->setRowCount(static_cast<int>(rows.size()) + 1);
    grid->setColumnCount(static_cast<int>(std::size(kHeaders)));
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    for (int col = 0; col < grid->columnCount(); ++col)
        FGridDataSet::SetStr(grid.get(), 0, col, std::string(kHeaders[col]));
    // Only the first two columns get a set width here.
    for (int col = 0; col < static_cast<int>(std::size(kColumnWidths)); ++col)
        grid->setColumnWidth(col, kColumnWidths[col]);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        FGridDataSet::SetStr(grid.get(), row, 0, rows[k].tag);
        FGridDataSet::SetStr(grid.get(), row, 1, rows[k].prompt);
        FGridDataSet::SetStr(grid.get(), row, kAttValueColumn, rows[k].value);
        for (int col = 0; col < grid->columnCount(); ++col)
            grid->setItemBkColour(row, col, kCellColour);
    }
    grid->autoSize();
    // Hidden rows get height 0 after autoSize, so theirs is the last height set. Their values stay
    // in the grid and are read back like the others.
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (std::ranges::any_of(hiddenTags, [&](const char* tag) { return rows[k].tag == tag; }))
            grid->setRowHeight(static_cast<int>(k) + 1, 0);
    return grid;
}

void readAttributeGrid(ui::Grid& grid, std::vector<TKAttRow>& rows) {
    grid.endEditing();
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k].value = FGridDataSet::GetStr(&grid, static_cast<int>(k) + 1, kAttValueColumn);
}
