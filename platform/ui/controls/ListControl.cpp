/*
 * Columns and rows live in two vectors, each row holding one text per column by index, though a
 * row's texts can end short of the column count, which reads as empty cells. Rows carry their own
 * selected and checked flags, and stateOf turns them into the Lvis bits the notifications report.
 * Setters only repaint, while userAction captures the old state, changes the row and lets
 * notifyChanged tell the owner only when the state differs.
 */
#include "ui/controls/ListControl.h"

#include "os/AsciiCase.h"
#include "ui/dialog/ScriptedUser.h"

#include <algorithm>

namespace ui {

ListControl::ListControl(Window* parent, int id, unsigned style) : Control(parent, id) {
    setStyle(style);
}

int ListControl::insertColumn(int index, std::string heading, int format, int width) {
    if (index < 0)
        return -1;
    index = std::min(index, columnCount());
    // Inserting at 0 shifts each row's own text into column 1, leaving column 0 empty; a row whose
    // texts end before `index` gets no new cell.
    m_columns.insert(m_columns.begin() + index, Column{std::move(heading), format, width});
    // Every row keeps one text per column.
    for (Row& row : m_rows)
        if (static_cast<int>(row.texts.size()) >= index)
            row.texts.insert(row.texts.begin() + index, std::string());
    return index;
}

bool ListControl::deleteColumn(int index) {
    if (index < 0 || index >= columnCount())
        return false;
    // Rows too short to have that cell are left as they are.
    m_columns.erase(m_columns.begin() + index);
    for (Row& row : m_rows)
        if (index < static_cast<int>(row.texts.size()))
            row.texts.erase(row.texts.begin() + index);
    return true;
}

std::string ListControl::columnHeading(int index) const {
    return index >= 0 && index < columnCount() ? m_columns[static_cast<std::size_t>(index)].heading
                                               : std::string();
}

int ListControl::columnFormat(int index) const {
    // A column it does not have gives format -1 here and width 0 below.
    return index >= 0 && index < columnCount() ? m_columns[static_cast<std::size_t>(index)].format : -1;
}

int ListControl::columnWidth(int index) const {
    return index >= 0 && index < columnCount() ? m_columns[static_cast<std::size_t>(index)].width : 0;
}

bool ListControl::setColumnWidth(int index, int width) {
    if (index < 0 || index >= columnCount() || width < 0)
        return false;
    m_columns[static_cast<std::size_t>(index)].width = width;
    invalidate();
    return true;
}

int ListControl::insertItem(int index, std::string text) {
    if (index < 0)
        return -1;
    index = std::min(index, itemCount());
    Row row;
    // At least one text, so row.texts[0] exists even before any column is inserted.
    row.texts.assign(static_cast<std::size_t>(std::max(1, columnCount())), std::string());
    row.texts[0] = std::move(text);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    invalidate();
    return index;
}

bool ListControl::deleteItem(int index) {
    if (!validItem(index))
        return false;
    m_rows.erase(m_rows.begin() + index);
    invalidate();
    return true;
}

void ListControl::deleteAllItems() {
    m_rows.clear();
    invalidate();
}

std::string ListControl::itemText(int item, int column) const {
    if (!validItem(item) || column < 0)
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(item)];
    return column < static_cast<int>(row.texts.size()) ? row.texts[static_cast<std::size_t>(column)]
                                                       : std::string();
}

bool ListControl::setItemText(int item, int column, std::string text) {
    // With no columns only column 0 is accepted; a row shorter than the column is grown with empty
    // texts.
    if (!validItem(item) || column < 0 || column >= std::max(1, columnCount()))
        return false;
    Row& row = m_rows[static_cast<std::size_t>(item)];
    if (column >= static_cast<int>(row.texts.size()))
        row.texts.resize(static_cast<std::size_t>(column) + 1);
    row.texts[static_cast<std::size_t>(column)] = std::move(text);
    invalidate();
    return true;
}

ItemData ListControl::itemData(int item) const {
    // Data 0 for a row it does not have, unlike the list-box entries' -1.
    return validItem(item) ? m_rows[static_cast<std::size_t>(item)].data : 0;
}

bool ListControl::setItemData(int item, ItemData data) {
    if (!validItem(item))
        return false;
    m_rows[static_cast<std::size_t>(item)].data = data;
    return true;
}

int ListControl::findItem(int start, const std::string& text) const {
    // No wrapping round, unlike the list boxes' search, and whole texts only; any start below 0
    // searches from row 0.
    for (int item = std::max(0, start + 1); item < itemCount(); ++item)
        if (os::equalsIgnoringCase(itemText(item, 0), text))
            return item;
    return -1;
}

bool ListControl::isSelected(int item) const {
    return validItem(item) && m_rows[static_cast<std::size_t>(item)].selected;
}

bool ListControl::setSelected(int item, bool selected) {
    if (!validItem(item))
        return false;
    // Clearing a row leaves the others as they are.
    if (selected && (style() & LvsSingleSel))
        for (Row& row : m_rows)
            row.selected = false;
    m_rows[static_cast<std::size_t>(item)].selected = selected;
    invalidate();
    return true;
}

std::vector<int> ListControl::selectedItems() const {
    std::vector<int> items;
    for (int item = 0; item < itemCount(); ++item)
        if (isSelected(item))
            items.push_back(item);
    return items;
}

bool ListControl::getCheck(int item) const {
    return validItem(item) && m_rows[static_cast<std::size_t>(item)].checked;
}

bool ListControl::setCheck(int item, bool checked) {
    if (!validItem(item))
        return false;
    m_rows[static_cast<std::size_t>(item)].checked = checked;
    invalidate();
    return true;
}

unsigned ListControl::stateOf(const Row& row) const {
    unsigned state = row.selected ? LvisSelected : 0;
    // Without the check-box extended style the check flag adds no bits, so changing it alone
    // yields no notification.
    if (m_extendedStyle & LvsExCheckBoxes)
        state |= row.checked ? LvisChecked : LvisUnchecked;
    return state;
}

void ListControl::notifyChanged(int item, unsigned oldState) {
    const unsigned newState = stateOf(m_rows[static_cast<std::size_t>(item)]);
    // Selecting a row that is already selected sends nothing.
    if (newState == oldState)
        return;
    ListViewNotify notify;
    notify.item = item;
    notify.newState = newState;
    notify.oldState = oldState;
    notifyOwner(notify.header, LvnItemChanged);
}

bool ListControl::userAction(const std::string& action, const std::string& value) {
    if (!hasWindow() || !isEnabled())
        return false;
    if (os::equalsIgnoringCase(action, "check")) {
        // The value is the row number, one blank, then 0 or 1: `3 1` checks row 3; with no blank,
        // or any other text after it, the action fails.
        const std::size_t blank = value.find(' ');
        const int item = wholeNumber(std::string_view(value).substr(0, blank)).value_or(-1);
        const std::string state = blank == std::string::npos ? std::string() : value.substr(blank + 1);
        if (!(m_extendedStyle & LvsExCheckBoxes) || !validItem(item) || (state != "0" && state != "1"))
            return false;
        // Taken before setCheck so that notifyChanged can compare.
        const unsigned old = stateOf(m_rows[static_cast<std::size_t>(item)]);
        setCheck(item, state == "1");
        notifyChanged(item, old);
        return true;
    }
    int item = -1;
    if (os::equalsIgnoringCase(action, "select"))
        item = findItem(-1, value);
    else if (!os::equalsIgnoringCase(action, "index"))
        return Control::userAction(action, value);
    else
        item = wholeNumber(value).value_or(-1);
    // A text no row has, or an index that does not parse, leaves -1, and the action fails without
    // notifying.
    if (!validItem(item))
        return false;
    // The host reports each row whose state changed: those that lose the selection first.
    for (int other = 0; other < itemCount(); ++other) {
        if (other == item || !isSelected(other))
            continue;
        // Each row losing the selection is cleared directly, not through setSelected, and told on
        // its own, in row order, before the chosen row.
        const unsigned old = stateOf(m_rows[static_cast<std::size_t>(other)]);
        m_rows[static_cast<std::size_t>(other)].selected = false;
        notifyChanged(other, old);
    }
    const unsigned old = stateOf(m_rows[static_cast<std::size_t>(item)]);
    // In a single-selection control setSelected would clear the others too, but they are already
    // clear, so no change goes untold.
    setSelected(item, true);
    notifyChanged(item, old);
    // True even when the row was already the only one selected and nothing was sent.
    return true;
}

} // namespace ui
