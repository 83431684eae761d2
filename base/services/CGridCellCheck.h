#pragma once
// A grid cell with a check box at the top left of the cell and its text beside it. A click in the
// box toggles the check state, whatever the cell's or the grid's read-only state, and tells the
// grid by an end-of-edit notification for its focus cell (id 1001, empty text).

#include "ui/grid/GridCell.h"

class CGridCellCheck : public ui::GridCell {
public:
    static const ui::GridCellClass& GetThisClass();
    const ui::GridCellClass& runtimeClass() const override { return GetThisClass(); }

    // Stores the state and returns the previous one; a drawn cell is repainted.
    int SetCheck(int checked);
    int GetCheck() const { return m_bChecked; }
    std::string shownState() const override { return m_bChecked ? "checked" : "unchecked"; }

    bool draw(ui::DeviceContext& dc, int row, int col, ui::Rect rect, bool eraseBackground = true) override;
    bool getTextRect(ui::Rect& rect) override;
    ui::Size getCellExtent(ui::DeviceContext& dc) override;
    void onClick(ui::Point point) override;

private:
    // The box: a square of the scroll-arrow width at the drawn rectangle's top-left corner.
    ui::Rect checkBoxRect() const;
    int boxAndMargins() const;

    int m_bChecked = 0;
    ui::Rect m_Rect; // where the cell was last drawn
};
