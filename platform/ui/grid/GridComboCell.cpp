/*
 * Implements the combo cell and its in-place list. takeText accepts only a listed option when the
 * style is a drop-down list. edit opens a GridInPlaceCombo below the cell's top, fills it with the
 * options, selects the cell's text, drops it down and records it as the cell's editor. The list
 * ends itself on its end keys or when it loses focus, reporting both text and param.
 */
#include "ui/grid/GridComboCell.h"

#include "ui/dc/SystemMetrics.h"
#include "ui/grid/Grid.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int kListLines = 8;

} // namespace

const GridCellClass& GridComboCell::thisClass() {
    return gridCellClassOf<GridComboCell>("GridComboCell");
}

bool GridComboCell::takeText(const std::string& text) {
    if ((m_style & CbsKindMask) == CbsDropDownList && std::ranges::find(m_options, text) == m_options.end())
        return false;
    return GridCell::takeText(text);
}

bool GridComboCell::edit(int row, int col, const Rect& rect, Point, unsigned id, unsigned) {
    // A second edit request during a running edit is accepted and its key is ignored.
    if (isEditing())
        return true;
    setEditing(true);
    auto* list = new GridInPlaceCombo(row, col, text());
    // The dropped height is eight cell heights plus a horizontal scroll bar, e.g. a 20-pixel row
    // gives 160 plus the scroll bar height.
    const Rect dropped{rect.left, rect.top, rect.right,
                       rect.top + rect.height() * kListLines + systemMetric(SmCyHScroll)};
    if (!list->create(grid(), dropped, static_cast<int>(id),
                      (m_style & CbsKindMask) | WsChild | WsVisible | WsBorder | WsVScroll |
                          CbsAutoHScroll)) {
        // A list whose window was refused has deleted itself: there is nothing to edit with.
        setEditing(false);
        return false;
    }
    list->setFont(grid()->font());
    for (const std::string& option : m_options)
        list->addString(option);
    list->selectInitialText();
    list->showDropDown(true);
    list->setFocus();
    setEditor(list);
    return true;
}

void GridComboCell::endEdit() {
    if (!isWindow(editor()))
        return;
    if (auto* list = dynamic_cast<GridInPlaceCombo*>(editor()))
        list->endEdit(GvifText | GvifParam);
}

LResult GridInPlaceCombo::windowProc(unsigned message, WParam wParam, LParam lParam) {
    if (endOnKeys(message, wParam))
        return 0;
    // The base procedure handles the focus loss first, and only then does the edit end with text
    // and param.
    if (message == WmKillFocus) {
        InPlaceList::windowProc(message, wParam, lParam);
        endEdit(GvifText | GvifParam);
        return 0;
    }
    return InPlaceList::windowProc(message, wParam, lParam);
}

} // namespace ui
