/*
 * Sends the cell's editing through the grid's generic in-place helpers, with CGInPlaceEditNormal
 * as the editor type and the triggering key passed along.
 */
#include "services/CGridCellNormal.h"

#include "services/CGridInPlaceEdit.h"

const ui::GridCellClass& CGridCellNormal::GetThisClass() {
    return ui::gridCellClassOf<CGridCellNormal>("CGridCellNormal");
}

bool CGridCellNormal::edit(int row, int col, const ui::Rect& rect, ui::Point, unsigned id, unsigned key) {
    return ui::editInPlace<CGInPlaceEditNormal>(*this, row, col, rect, id, key);
}

void CGridCellNormal::endEdit() {
    ui::endInPlaceEdit<CGInPlaceEditNormal>(*this);
}
