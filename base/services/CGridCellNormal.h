#pragma once
// A plain text cell of the grid edited with CGInPlaceEditNormal: an edit box over the cell aligned
// as the cell's text (right, centred or left).

#include "ui/grid/GridCell.h"

class CGridCellNormal : public ui::GridCellBase {
public:
    static const ui::GridCellClass& GetThisClass();
    const ui::GridCellClass& runtimeClass() const override { return GetThisClass(); }

    bool edit(int row, int col, const ui::Rect& rect, ui::Point point, unsigned id, unsigned key) override;
    void endEdit() override;
};
