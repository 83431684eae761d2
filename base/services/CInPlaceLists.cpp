/*
 * Builds the three in-place combo lists over a grid cell. Each constructor creates the window with
 * a rectangle from listRect, fills or selects its entries, takes the grid's font and drops the
 * list down. Only the check list overrides the window procedure, so that its ending keys or a loss
 * of focus end the edit; the colour and layer lists end through their cell.
 */
#include "services/CInPlaceLists.h"

#include "ui/dc/SystemMetrics.h"

#include <algorithm>

namespace {

// Heights in cell lines for listRect: four for the check list, twelve for the colour and layer
// lists; kMaxDropWidth caps the check list's dropped width in pixels.
constexpr int kCheckListLines = 4;
constexpr int kListLines = 12;
constexpr int kMaxDropWidth = 200;

// The list's window rectangle: the cell's width and as many cell heights as the list shows
// lines, plus a scroll bar's height.
ui::Rect listRect(const ui::Rect& cell, int lines) {
    // Keeps the cell's left and right edges and grows downward only; a cell at top 10 and 20 high,
    // with 4 lines and a 17-pixel scroll bar, gives a bottom of 10 + 80 + 17 = 107.
    return {cell.left, cell.top, cell.right,
            cell.top + cell.height() * lines + ui::systemMetric(ui::SmCyHScroll)};
}

} // namespace

CInPlaceCheckList::CInPlaceCheckList(ui::Window* grid, const ui::Rect& rect, unsigned style, unsigned id,
                                     int row, int column, const std::vector<std::string>& options,
                                     std::string initialText)
    : InPlaceList(row, column, std::move(initialText)) {
    // The caller's style is joined with the child, visible, border and scroll flags, so the list
    // always opens inside the grid.
    create(grid, listRect(rect, kCheckListLines), static_cast<int>(id),
           style | ui::WsChild | ui::WsVisible | ui::WsBorder | ui::WsVScroll | ui::CbsAutoHScroll);
    for (const std::string& option : options)
        addString(option);
    selectInitialText();
    setFont(grid->font());
    // Entries are as tall as the cell they edit.
    setItemHeight(0, rect.height());
    // Comes after setFont, since dropWidth measures the entries in the list's current font.
    setDroppedWidth(dropWidth());
    showDropDown(true);
    setFocus();
}

int CInPlaceCheckList::dropWidth() const {
    int widest = 0;
    // An empty list leaves widest at 0, so the dropped width is just the width of "0".
    for (int item = 0; item < count(); ++item)
        widest = std::max(widest,
                          ui::textExtent(font(), itemText(item)).width + ui::systemMetric(ui::SmCxVScroll));
    // Entries of 150 pixels with a 17-pixel scroll bar and an 8-pixel "0" give 175; anything past
    // 200 is cut to 200.
    return std::min(widest + ui::textExtent(font(), "0").width, kMaxDropWidth);
}

ui::LResult CInPlaceCheckList::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // A key that ends the edit is consumed here and never reaches the combo.
    if (endOnKeys(message, wParam))
        return 0;
    if (message == ui::WmKillFocus) {
        // The base procedure handles the focus loss before the edit ends and reports the text.
        InPlaceList::windowProc(message, wParam, lParam);
        EndEdit();
        return 0;
    }
    return InPlaceList::windowProc(message, wParam, lParam);
}

CInPlaceColorList::CInPlaceColorList(ui::Window* grid, const ui::Rect& rect, unsigned id, int row, int column,
                                     int colorIndex, bool useByBlockLayer)
    : InPlaceList(row, column) {
    create(grid, listRect(rect, kListLines), static_cast<int>(id),
           ui::WsChild | ui::WsVisible | ui::WsClipSiblings | ui::WsVScroll | ui::WsGroup | ui::WsTabStop |
               ui::CbsDropDownList | ui::CbsOwnerDrawFixed | ui::CbsHasStrings | ui::CbsNoIntegralHeight);
    if (!useByBlockLayer) {
        // The combo filled its entries with ByBlock and ByLayer first.
        setUseByBlock(false);
        setUseByLayer(false);
        // Both deletions take index 0, since removing the first entry moves the second to the
        // front.
        deleteString(0);
        deleteString(0);
    }
    // A negative colour index is read as 0.
    colorIndex = std::max(colorIndex, 0);
    // A colour not yet in the list is added as a recent colour and then looked up again; if it is
    // still not found, the first entry is selected.
    if (findItemByColorIndex(colorIndex) == ui::kListError)
        addColorToRecent(colorIndex);
    const int item = findItemByColorIndex(colorIndex);
    setCurSel(item == ui::kListError ? 0 : item);
    setFont(grid->font());
    showDropDown(true);
}

CInPlaceLayerList::CInPlaceLayerList(ui::Window* grid, const ui::Rect& rect, unsigned style, unsigned id,
                                     int row, int column, std::string initialText)
    : InPlaceList(row, column, std::move(initialText)) {
    create(grid, listRect(rect, kListLines), static_cast<int>(id),
           style | ui::WsChild | ui::WsVisible | ui::WsBorder | ui::WsVScroll | ui::CbsAutoHScroll |
               ui::CbsDropDownList);
    selectInitialText();
    setFont(grid->font());
    setItemHeight(0, rect.height());
    showDropDown(true);
}
