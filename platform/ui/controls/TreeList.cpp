/*
 * Implements the tree list by keeping each item's column texts, image, editors and list entries in
 * m_cells, keyed by tree item, while the label and item data stay in the base tree control and are
 * merged back in whenever an item is read. Row geometry follows the order of visibleItems, and
 * column geometry follows the column widths summed left to right. A left click goes from clickAt
 * to onCellClick, which tells the owner and opens an in-place text box or drop-down list as child
 * kInPlaceControlId. When that child reports GvnEndLabelEdit, editorEnded builds the edit notice
 * from m_editedItem, and onEndLabelEdit stores the text unless the edit was cancelled or refused.
 * userAction drives the same path by pressing the mouse at a cell's centre.
 */
#include "ui/controls/TreeList.h"

#include "ui/MessageQueue.h"
#include "ui/controls/ImageList.h"
#include "ui/dc/SystemMetrics.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/grid/GridComboCell.h"
#include "ui/grid/InPlaceEdit.h"

#include "os/AsciiCase.h"

#include <algorithm>

namespace ui {

namespace {

// The drop-down list shows this many entries below the cell.
constexpr int kListLines = 8;

} // namespace

// Column n above 0 reads subItems[n-1], so column 3 reads subItems[2]; negative columns and
// columns past the stored sub-items give an empty string.
std::string TreeListItem::text(int column) const {
    if (column == 0)
        return label;
    // For a negative column this cast wraps to a huge index; it is the column > 0 test below that
    // keeps such a column out.
    const auto index = static_cast<std::size_t>(column - 1);
    return column > 0 && index < subItems.size() ? subItems[index] : std::string();
}

// Setting a column past the stored sub-items grows the vector, so column 4 on an item with one
// sub-item leaves subItems[1] and subItems[2] empty; negative columns are ignored.
void TreeListItem::setText(int column, std::string text) {
    if (column == 0) {
        label = std::move(text);
        return;
    }
    if (column < 0)
        return;
    const auto index = static_cast<std::size_t>(column - 1);
    if (subItems.size() <= index)
        subItems.resize(index + 1);
    subItems[index] = std::move(text);
}

// A column with no map entry counts as not edited, so a default item opens no editor anywhere.
CellEditor TreeListItem::editor(int column) const {
    const auto found = editors.find(column);
    return found == editors.end() ? CellEditor::None : found->second;
}

TreeList::TreeList(Window* parent, int id, unsigned style) : TreeControl(parent, id, style) {}

// A negative index or one past the end appends; with 3 columns, index 7 inserts at 3, and 3 is
// returned.
int TreeList::insertColumn(int index, std::string heading, int width) {
    const int at = index < 0 || index > columnCount() ? columnCount() : index;
    m_columns.insert(m_columns.begin() + at, Column{std::move(heading), width});
    invalidate();
    return at;
}

std::string TreeList::columnHeading(int column) const {
    return column >= 0 && column < columnCount() ? m_columns[static_cast<std::size_t>(column)].heading
                                                 : std::string();
}

int TreeList::columnWidth(int column) const {
    return column >= 0 && column < columnCount() ? m_columns[static_cast<std::size_t>(column)].width : 0;
}

// When the base tree refuses the item (returns 0), nothing is stored in m_cells, so no orphan cell
// data is left behind.
TreeItem TreeList::insertItem(TreeListItem contents, TreeItem parent, TreeItem after) {
    const TreeItem inserted = TreeControl::insertItem(contents.label, parent, after);
    if (inserted == 0)
        return 0;
    setItemData(inserted, contents.data);
    m_cells[inserted] = std::move(contents);
    return inserted;
}

// The stored copy's label and data are replaced with the tree's, because the tree's values win
// after a direct setItemText or setItemData.
TreeListItem TreeList::item(TreeItem item) const {
    const auto found = m_cells.find(item);
    TreeListItem contents = found == m_cells.end() ? TreeListItem{} : found->second;
    contents.label = itemText(item);
    contents.data = itemData(item);
    return contents;
}

// The label is set first; when the tree does not know the item, the data and cells stay untouched.
bool TreeList::setItem(TreeItem item, TreeListItem contents) {
    if (!setItemText(item, contents.label))
        return false;
    setItemData(item, contents.data);
    m_cells[item] = std::move(contents);
    return true;
}

std::string TreeList::cellText(TreeItem item, int column) const {
    if (column == 0)
        return itemText(item);
    const auto found = m_cells.find(item);
    return found == m_cells.end() ? std::string() : found->second.text(column);
}

// With no columns made, std::max still admits column 0. The contains check keeps m_cells[item]
// from creating an entry for an unknown item.
bool TreeList::setCellText(TreeItem item, int column, std::string text) {
    if (column < 0 || column >= std::max(columnCount(), 1))
        return false;
    if (column == 0)
        return setItemText(item, std::move(text));
    if (!contains(item))
        return false;
    m_cells[item].setText(column, std::move(text));
    return true;
}

// Clearing m_editedItem means an editor that ends after its item was removed is reported as item
// 0, and editorEnded then skips the owner notice.
void TreeList::itemRemoved(TreeItem item) {
    m_cells.erase(item);
    if (item == m_editedItem)
        m_editedItem = 0;
}

// The visible rows are rebuilt on each call, so every row lookup costs a walk of the visible
// items.
TreeItem TreeList::itemAtRow(int row) const {
    const std::vector<TreeItem> shown = visibleItems();
    return row >= 0 && row < ssize(shown) ? shown[static_cast<std::size_t>(row)] : 0;
}

int TreeList::rowOf(TreeItem item) const {
    const std::vector<TreeItem> shown = visibleItems();
    const auto at = std::ranges::find(shown, item);
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
}

// Gives 0 when the item has no image index or the control has no image list; otherwise it gives
// the list's image width.
int TreeList::imageWidth(TreeItem item) const {
    const auto found = m_cells.find(item);
    const bool hasImage = found != m_cells.end() && found->second.image >= 0;
    return hasImage && m_images ? m_images->imageWidth() : 0;
}

// Left is the sum of the earlier widths; with widths 100 and 80, column 1 of row 3 spans x 100 to
// 180 and y 3*kTreeItemHeight to 4*kTreeItemHeight. Column 0 starts after (level+1)*kTreeIndent,
// clamped to its right edge so a deep item never gets left greater than right.
bool TreeList::cellRect(TreeItem item, int column, Rect& rect) const {
    const int row = rowOf(item);
    if (row < 0 || column < 0 || column >= columnCount())
        return false;
    int left = 0;
    for (int each = 0; each < column; ++each)
        left += columnWidth(each);
    rect = {left, row * kTreeItemHeight, left + columnWidth(column), (row + 1) * kTreeItemHeight};
    if (column == 0)
        rect.left = std::min(rect.right, (levelOf(item) + 1) * kTreeIndent);
    return true;
}

// With widths 100 and 80, x 150 gives column 1, while x 180 (past the last column) and any
// negative x give -1.
int TreeList::columnAt(int x) const {
    int right = 0;
    for (int column = 0; column < columnCount(); ++column) {
        right += columnWidth(column);
        if (x >= 0 && x < right)
            return column;
    }
    return -1;
}

Window* TreeList::editor() const {
    return child(kInPlaceControlId);
}

// Only one editor can be open, because a second one would clash with the child id. Column 0 is
// moved past the image so the editor covers only the label. m_editedItem is set before the editor
// is made, because the editor's end report carries only row and column.
bool TreeList::editCell(TreeItem item, int column) {
    Rect rect;
    const CellEditor kind = this->item(item).editor(column);
    // The label (column 0) is edited only where the style lets the user edit labels.
    const bool labelLocked = column == 0 && (style() & LvsEditLabels) == 0;
    if (kind == CellEditor::None || labelLocked || editor() || !cellRect(item, column, rect))
        return false;
    if (column == 0)
        rect.left += imageWidth(item);
    const int row = rowOf(item);
    m_editedItem = item;
    if (kind == CellEditor::Text) {
        new GridInPlaceEdit(this, rect, EsLeft, kInPlaceControlId, row, column, cellText(item, column),
                            VkLButton);
        return true;
    }
    auto* list = new GridInPlaceCombo(row, column, cellText(item, column));
    // The dropped-down window is kListLines rows of the cell's height plus a scroll bar's height,
    // so a cell of height h opens a list 8h plus the scroll bar tall.
    const Rect dropped{rect.left, rect.top, rect.right,
                       rect.top + rect.height() * kListLines + systemMetric(SmCyHScroll)};
    if (!list->create(this, dropped, kInPlaceControlId,
                      CbsDropDownList | WsChild | WsVisible | WsBorder | WsVScroll)) {
        m_editedItem = 0;
        return false; // a list whose window was refused has deleted itself
    }
    list->setFont(font());
    for (const std::string& entry : m_cells[item].listEntries[column])
        list->addString(entry);
    list->selectInitialText();
    list->showDropDown(true);
    list->setFocus();
    return true;
}

// The owner is told of every cell click before the editor is tried, even for cells that open no
// editor.
void TreeList::onCellClick(TreeItem item, int column) {
    TreeListNotify notify;
    notify.item = item;
    notify.row = rowOf(item);
    notify.column = column;
    notifyOwner(notify.header, NmClick);
    editCell(item, column);
}

// The owner is asked even about a cancelled edit, but its answer only matters when the edit was
// not cancelled.
bool TreeList::onEndLabelEdit(TreeListEditNotify& edit) {
    const bool refused = notifyOwner(edit.header, LvnEndLabelEdit) != 0;
    if (edit.cancelled || refused)
        return false;
    return setCellText(edit.item, edit.column, edit.text);
}

// The editor's param holds the key that ended the edit, and Escape marks the edit cancelled.
// m_editedItem is reset before the notice is sent, so the control counts as not editing whatever
// the owner does in response.
void TreeList::editorEnded(LParam lParam) {
    const auto* info = fromLParam<GridDispInfo>(lParam);
    TreeListEditNotify edit;
    edit.item = m_editedItem;
    edit.row = info->item.row;
    edit.column = info->item.col;
    edit.text = info->item.text;
    edit.cancelled = static_cast<unsigned>(info->item.param) == VkEscape;
    m_editedItem = 0;
    if (edit.item != 0)
        onEndLabelEdit(edit);
}

// A click on a button toggles the item and returns without taking the focus or changing the
// selection.
void TreeList::clickAt(Point point) {
    unsigned where = TvhtNowhere;
    const TreeItem hit = hitTest(point, &where);
    if (where == TvhtOnItemButton) {
        expandByUser(hit, TveToggle);
        return;
    }
    setFocus();
    // A click on the indent or on no item yields column -1, so it is only reported, with row -1
    // when no item was hit.
    const int column = hit == 0 || where == TvhtOnItemIndent ? -1 : columnAt(point.x);
    if (column < 0) {
        // Beside the cells: the owner hears the click, nothing else happens.
        TreeListNotify notify;
        notify.item = hit;
        notify.row = rowOf(hit);
        notifyOwner(notify.header, NmClick);
        return;
    }
    changeSelection(hit, TvcByMouse);
    m_focusColumn = column;
    onCellClick(hit, column);
}

// Left button-down is handled fully here, so the base control never sees it. Enter is swallowed
// even when the focus column has a text editor or none, because only list cells open on Enter.
// DlgcWantAllKeys keeps a dialog from taking Enter and Tab away from the control.
LResult TreeList::windowProc(unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
    case WmNotify:
        if (fromLParam<NotifyHeader>(lParam)->code == GvnEndLabelEdit) {
            editorEnded(lParam);
            return 0;
        }
        break;
    case WmLButtonDown:
        clickAt(pointFromLParam(lParam));
        return 0;
    case WmKeyDown:
        if (wParam == VkReturn) {
            if (selectedItem() != 0 && item(selectedItem()).editor(m_focusColumn) == CellEditor::List)
                editCell(selectedItem(), m_focusColumn);
            return 0;
        }
        break;
    case WmGetDlgCode:
        return DlgcWantAllKeys;
    default:
        break;
    }
    return TreeControl::windowProc(message, wParam, lParam);
}

// An unknown item gets a default DragImage. Otherwise the image is drawn at its own size at the
// top left and the label starts at its right edge; the bitmap is deselected from the device
// context before it is returned.
DragImage TreeList::createDragImage(TreeItem item) const {
    DragImage drag;
    if (!contains(item))
        return drag;
    drag.bitmap = Bitmap(columnWidth(0), kTreeItemHeight);
    DeviceContext dc;
    dc.selectBitmap(&drag.bitmap);
    dc.fillSolidRect({0, 0, columnWidth(0), kTreeItemHeight}, systemColor(ColorWindow));
    const int image = this->item(item).image;
    int textLeft = 0;
    if (m_images && m_images->image(image)) {
        const gfx::Image& picture = *m_images->image(image);
        dc.drawImage({0, 0, picture.width, picture.height}, picture);
        textLeft = picture.width;
    }
    dc.selectFont(font());
    dc.textOut({textLeft, 0}, itemText(item));
    dc.selectBitmap(nullptr);
    return drag;
}

// The value is "R,C TEXT", where the part before the first space is parsed as a point whose x is
// the row and y the column. For example, "edit 2,1 blue" edits row 2, column 1 with "blue", and a
// cell rect of 100,36,180,54 is clicked at "140,45".
bool TreeList::userAction(const std::string& action, const std::string& value) {
    const bool click = os::equalsIgnoringCase(action, "click");
    const bool edit = os::equalsIgnoringCase(action, "edit");
    if (!click && !edit)
        return TreeControl::userAction(action, value);
    if (!hasWindow() || !isEnabled())
        return false;
    const std::size_t blank = value.find(' ');
    const std::optional<Point> cell = pointOf(value.substr(0, blank));
    Rect rect;
    if (!cell || !cellRect(itemAtRow(cell->x), cell->y, rect))
        return false;
    const std::string centre =
        std::to_string((rect.left + rect.right) / 2) + "," + std::to_string((rect.top + rect.bottom) / 2);
    if (!performGenericAction(*this, "lbuttondown", centre) ||
        !performGenericAction(*this, "lbuttonup", centre))
        return false;
    // Pumping lets the click's handling, including the creation of any editor, finish before
    // editor() is checked.
    pumpMessages();
    if (click)
        return true;
    Window* open = editor();
    if (!open)
        return false; // the cell opens no editor
    const std::string text = blank == std::string::npos ? std::string() : value.substr(blank + 1);
    // Both "text" and "select" are tried so the same action serves a text box and a drop-down
    // list.
    if (!open->userAction("text", text) && !open->userAction("select", text)) {
        pressKey(*open, VkEscape); // no such entry: the user gives up the edit
        pumpMessages();
        return false;
    }
    pressKey(*open, VkReturn);
    pumpMessages();
    return true;
}

} // namespace ui
