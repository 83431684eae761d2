/*
 * Draws a check box over the grid cell's top-left corner and shifts the cell's text rectangle and
 * extent by the box plus two margins. The rectangle recorded at each draw is what SetCheck
 * repaints and what a click is tested against.
 */
#include "services/CGridCellCheck.h"

#include "ui/dc/SystemMetrics.h"
#include "ui/grid/Grid.h"

#include <algorithm>

namespace {

// The id the check cell's notification carries, as sender and in wParam.
constexpr int kCheckNotifyId = 1001;

} // namespace

const ui::GridCellClass& CGridCellCheck::GetThisClass() {
    return ui::gridCellClassOf<CGridCellCheck>("CGridCellCheck");
}

int CGridCellCheck::SetCheck(int checked) {
    const int previous = m_bChecked;
    m_bChecked = checked;
    // A cell that was never drawn has an empty rectangle and is not repainted.
    if (m_Rect.width() > 0 && m_Rect.height() > 0 && grid())
        grid()->invalidateRect(m_Rect, true);
    return previous;
}

ui::Rect CGridCellCheck::checkBoxRect() const {
    const int box = ui::systemMetric(ui::SmCxHScroll);
    return ui::rectAt(m_Rect.left, m_Rect.top, box, box);
}

int CGridCellCheck::boxAndMargins() const {
    return ui::systemMetric(ui::SmCxHScroll) + 2 * static_cast<int>(margin());
}

bool CGridCellCheck::getTextRect(ui::Rect& rect) {
    const bool result = GridCell::getTextRect(rect);
    // The left edge is clamped to the right one, so a narrow cell gets an empty text rectangle
    // rather than an inverted one.
    rect.left = std::min(rect.left + boxAndMargins(), rect.right);
    return result;
}

ui::Size CGridCellCheck::getCellExtent(ui::DeviceContext& dc) {
    const ui::Size size = GridCell::getCellExtent(dc);
    // The box is added to the height as well as the width, so the cell is at least as tall as the
    // box.
    return {size.width + boxAndMargins(), size.height + boxAndMargins()};
}

bool CGridCellCheck::draw(ui::DeviceContext& dc, int row, int col, ui::Rect rect, bool eraseBackground) {
    const bool result = GridCell::draw(dc, row, col, rect, eraseBackground);
    // Recorded after the base drawing, and the box is drawn over it.
    m_Rect = rect;
    dc.drawFrameControl(checkBoxRect(), ui::DfcButton,
                        ui::DfcsButtonCheck | (m_bChecked ? ui::DfcsChecked : 0u));
    return result;
}

void CGridCellCheck::onClick(ui::Point point) {
    // The click point is relative to the cell and is moved into grid coordinates to compare it
    // with the box.
    const ui::Point inGrid{point.x + m_Rect.left, point.y + m_Rect.top};
    const ui::Rect box = checkBoxRect();
    if (inGrid.x < box.left || inGrid.x >= box.right || inGrid.y < box.top || inGrid.y >= box.bottom)
        return;
    // The state flips before the grid is checked, so a cell with no grid still toggles but sends
    // no notification and no repaint.
    m_bChecked = m_bChecked == 0 ? 1 : 0;
    ui::Grid* owner = grid();
    if (!owner)
        return;
    ui::GridDispInfo info;
    info.header = {owner, kCheckNotifyId, ui::GvnEndLabelEdit};
    // The notification names the grid's focus cell, not this cell's own row and column.
    info.item.row = owner->getFocusCell().row;
    info.item.col = owner->getFocusCell().col;
    info.item.mask = ui::GvifText | ui::GvifParam;
    owner->sendMessage(ui::WmNotify, kCheckNotifyId, ui::toLParam(&info));
    owner->invalidateRect(m_Rect, true);
}
