/*
 * A single-selection list keeps its selection as the ListItems current entry, and a
 * multi-selection one in each entry's selected flag, with m_caret as the focused entry and
 * m_anchor where ranges start. A press chooses the selection and starts tracking under the
 * capture, and moves extend it. The button going up, or the capture being lost, ends tracking and
 * notifies. The removal hook shifts caret and anchor before entriesChanged clamps them.
 */
#include "ui/controls/ListBox.h"

#include "os/AsciiCase.h"
#include "ui/dialog/ScriptedUser.h"

#include <algorithm>

namespace ui {

ListBox::ListBox(Window* parent, int id, unsigned style) : ItemListControl(parent, id, style, LbsSort) {}

// Entries after the removed one move up, so caret and anchor past it step back to stay on the same
// entry: with caret 5, removing entry 2 makes it 4.
void ListBox::entryRemoved(int index) {
    if (index == -1) {
        m_caret = m_anchor = m_top = 0;
        return;
    }
    if (m_caret > index)
        --m_caret;
    if (m_anchor > index)
        --m_anchor;
}

void ListBox::entriesChanged() {
    // An empty list gives the range 0..0, so both stay 0 rather than -1.
    m_caret = std::clamp(m_caret, 0, std::max(0, count() - 1));
    m_anchor = std::clamp(m_anchor, 0, std::max(0, count() - 1));
    clampTop();
    invalidate();
}

int ListBox::curSel() const {
    if (!isMultiSelect())
        return items().current();
    return isSelected(m_caret) ? m_caret : kListError;
}

int ListBox::setCurSel(int index) {
    if (isMultiSelect())
        return kListError;
    items().setCurrent(index);
    // setCurrent turns an index it does not have into -1, which equals kListError, so
    // setCurSel(-1) clears the selection and answers kListError.
    const int selected = items().current();
    if (selected != kListError) {
        // With top 0 and six entries visible, selecting 7 sets the top to 2, so that 7 is the last
        // entry shown.
        m_caret = selected;
        // Scrolled into view, as the host does.
        if (selected < m_top)
            setTopIndex(selected);
        else if (selected >= m_top + visibleCount())
            setTopIndex(selected - visibleCount() + 1);
    }
    invalidate();
    return selected;
}

int ListBox::setSel(int index, bool select) {
    if (!isMultiSelect() || (index != -1 && !items().valid(index)))
        return kListError;
    for (int i = 0; i < count(); ++i)
        if (index == -1 || i == index)
            items().at(i).selected = select;
    invalidate();
    return 0;
}

bool ListBox::isSelected(int index) const {
    if (!items().valid(index))
        return false;
    return isMultiSelect() ? items().at(index).selected : index == items().current();
}

int ListBox::selCount() const {
    return static_cast<int>(selectedIndexes().size());
}

std::vector<int> ListBox::selectedIndexes() const {
    std::vector<int> indexes;
    for (int i = 0; i < count(); ++i)
        if (isSelected(i))
            indexes.push_back(i);
    return indexes;
}

int ListBox::setCaretIndex(int index) {
    if (!items().valid(index))
        return kListError;
    m_caret = index;
    return 0;
}

int ListBox::visibleCount() const {
    // Only whole entries count, and at least one: a client height of 100 with entries 16 high
    // shows 6.
    return std::max(1, clientRect().height() / m_itemHeight);
}

void ListBox::clampTop() {
    // The top stops where the last entry is the last one shown: with 10 entries and 6 visible, the
    // top is at most 4.
    m_top = std::clamp(m_top, 0, std::max(0, count() - visibleCount()));
}

int ListBox::setTopIndex(int index) {
    if (!items().valid(index))
        return kListError;
    const int old = m_top;
    m_top = index;
    clampTop();
    if (m_top != old)
        invalidate();
    return 0;
}

int ListBox::itemHeight(int) const {
    return m_itemHeight;
}

int ListBox::setItemHeight(int, int height) {
    if (height <= 0 || height > 255)
        return kListError;
    m_itemHeight = height;
    clampTop();
    invalidate();
    return 0;
}

bool ListBox::itemRect(int index, Rect& rect) const {
    if (!items().valid(index))
        return false;
    const int top = (index - m_top) * m_itemHeight;
    rect = {0, top, clientRect().width(), top + m_itemHeight};
    return true;
}

int ListBox::itemFromPoint(Point point, bool& outside) const {
    const Rect client = clientRect();
    outside =
        point.x < client.left || point.x >= client.right || point.y < client.top || point.y >= client.bottom;
    if (count() == 0)
        return kListError;
    // Floor division, so that a point above the list finds the entry above the top one.
    const int row = point.y >= 0 ? point.y / m_itemHeight : (point.y - m_itemHeight + 1) / m_itemHeight;
    // Clamped into the list, so a point below the last entry answers the last one; y -1 with
    // height 16 gives row -1 (truncation would give 0), so with top 3 the answer is entry 2.
    return std::clamp(m_top + row, 0, count() - 1);
}

void ListBox::notifySelChange() {
    if (style() & LbsNotify)
        notifyOwner(LbnSelChange);
}

void ListBox::selectOnly(int index) {
    if (!isMultiSelect()) {
        setCurSel(index);
        return;
    }
    for (int i = 0; i < count(); ++i)
        items().at(i).selected = i == index;
    m_caret = m_anchor = index;
    invalidate();
}

void ListBox::selectRange(int from, int to) {
    const auto [low, high] = std::minmax(from, to);
    for (int i = 0; i < count(); ++i)
        items().at(i).selected = i >= low && i <= high;
    // The anchor stays, so further Shift-clicks and drags extend from the same entry: anchor 2 and
    // entry 5 select 2 through 5 and clear the rest.
    m_caret = to;
    invalidate();
}

void ListBox::defaultButtonDown(WParam keys, Point point) {
    if (isWindow(this) && isEnabled())
        setFocus();
    bool outside = false;
    const int index = itemFromPoint(point, outside);
    // A click outside the client area, or in an empty list, selects nothing and starts no
    // tracking.
    if (index == kListError || outside)
        return;
    const bool extended = (style() & LbsExtendedSel) != 0;
    // Shift in an extended list selects from the anchor; Ctrl there, or any other click in a
    // multiple-selection list, toggles the one entry and moves the anchor to it.
    if (extended && (keys & MkShift)) {
        selectRange(m_anchor, index);
    } else if ((extended && (keys & MkControl)) || (style() & LbsMultipleSel)) {
        items().at(index).selected = !items().at(index).selected;
        m_caret = m_anchor = index;
        invalidate();
    } else {
        selectOnly(index);
    }
    m_tracking = true;
    setCapture();
}

void ListBox::defaultMouseMove(WParam, Point point) {
    if (!m_tracking || (style() & LbsMultipleSel))
        return;
    bool outside = false;
    const int index = itemFromPoint(point, outside);
    // The outside flag is ignored here, so dragging past an edge reaches the nearest entry.
    if (index == kListError)
        return;
    if (style() & LbsExtendedSel)
        selectRange(m_anchor, index);
    else
        setCurSel(index);
}

void ListBox::defaultButtonUp(WParam, Point) {
    if (!m_tracking)
        return;
    // Cleared before the release, so a WmCaptureChanged that the release may cause finds tracking
    // over and does not notify a second time.
    m_tracking = false;
    if (captureWindow() == this)
        releaseCapture();
    notifySelChange();
}

bool ListBox::userAction(const std::string& action, const std::string& value) {
    if (!hasWindow() || !isEnabled())
        return false;
    int index = kListError;
    if (os::equalsIgnoringCase(action, "select"))
        index = findStringExact(kListError, value);
    else if (os::equalsIgnoringCase(action, "index") || os::equalsIgnoringCase(action, "toggle"))
        index = wholeNumber(value).value_or(kListError);
    else
        return Control::userAction(action, value);
    // A text with no such entry, or a number that is not an index, ends here without notifying.
    if (!items().valid(index))
        return false;
    if (os::equalsIgnoringCase(action, "toggle") && isMultiSelect()) {
        items().at(index).selected = !items().at(index).selected;
        m_caret = m_anchor = index;
        invalidate();
    } else {
        selectOnly(index);
    }
    notifySelChange();
    return true;
}

LResult ListBox::windowProc(unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
    case WmLButtonDown:
        defaultButtonDown(wParam, pointFromLParam(lParam));
        return 0;
    case WmMouseMove:
        defaultMouseMove(wParam, pointFromLParam(lParam));
        return 0;
    case WmLButtonUp:
        defaultButtonUp(wParam, pointFromLParam(lParam));
        return 0;
    case WmCaptureChanged:
        // Losing the capture ends the tracking as the button going up does.
        if (m_tracking) {
            m_tracking = false;
            notifySelChange();
        }
        return 0;
    default:
        return ItemListControl::windowProc(message, wParam, lParam);
    }
}

} // namespace ui
