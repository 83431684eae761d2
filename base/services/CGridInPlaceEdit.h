#pragma once
// The in-place editors of grid cells: CGridInPlaceEdit takes numbers by the rules of
// CFloatEditForGrid, CGInPlaceEditNormal is a plain edit box. Both open over the cell as children
// of the grid, take the focus, report their final text and ending key to their owner when they end
// and delete themselves when their window is destroyed (ui::InPlaceEdit).

#include "services/CFloatEditForGrid.h"
#include "ui/grid/InPlaceEdit.h"

#include <string>

class CGridInPlaceEdit : public ui::InPlaceEdit<CFloatEditForGrid> {
public:
    CGridInPlaceEdit(ui::Window* parent, ui::Rect& rect, unsigned style, unsigned id, int row, int column,
                     std::string initialText, unsigned firstKey)
        : InPlaceEdit(parent, rect, style, static_cast<int>(id), row, column, std::move(initialText),
                      firstKey) {}

    void EndEdit() { endEdit(); }
};

class CGInPlaceEditNormal : public ui::InPlaceEdit<ui::Edit> {
public:
    CGInPlaceEditNormal(ui::Window* parent, ui::Rect& rect, unsigned style, unsigned id, int row, int column,
                        std::string initialText, unsigned firstKey)
        : InPlaceEdit(parent, rect, style, static_cast<int>(id), row, column, std::move(initialText),
                      firstKey) {}

    void EndEdit() { endEdit(); }
};
