/*
 * Holds the tab texts in order with a selected index that insertions and deletions shift so that
 * it stays on the same tab. Changes by code call invalidate and tell nobody. The scripted select
 * action asks the owner with TcnSelChanging, which can veto, then reports TcnSelChange. The lambda
 * below registers the kind at static initialisation.
 */
#include "ui/controls/TabControl.h"

#include "os/AsciiCase.h"
#include "ui/dialog/ControlKinds.h"
#include "ui/dialog/ScriptedUser.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Dialog descriptions that name the kind get the tab control itself.
[[maybe_unused]] const bool kRegistered = [] {
    registerControlKind(kTabKind, [] { return std::make_unique<TabControl>(Window::Deferred{}); });
    return true;
}();

} // namespace

int TabControl::insertItem(int index, std::string text) {
    if (index < 0)
        return -1;
    // An index past the end appends; with three tabs, index 7 inserts at 3 and returns 3.
    index = std::min(index, itemCount());
    m_texts.insert(m_texts.begin() + index, std::move(text));
    // While nothing is selected, the tab at index 0 becomes selected (the new tab when the control
    // was empty); an insert at or before the selection moves it right, so selection 1 with an
    // insert at 0 becomes 2.
    if (m_selected < 0)
        m_selected = 0;
    else if (m_selected >= index)
        ++m_selected;
    invalidate();
    return index;
}

bool TabControl::deleteItem(int index) {
    if (!valid(index))
        return false;
    m_texts.erase(m_texts.begin() + index);
    // Deleting the selected tab leaves none selected rather than moving to a neighbour.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    invalidate();
    return true;
}

void TabControl::deleteAllItems() {
    m_texts.clear();
    m_selected = -1;
    invalidate();
}

std::string TabControl::itemText(int index) const {
    return valid(index) ? m_texts[static_cast<std::size_t>(index)] : std::string();
}

bool TabControl::setItemText(int index, std::string text) {
    if (!valid(index))
        return false;
    m_texts[static_cast<std::size_t>(index)] = std::move(text);
    invalidate();
    return true;
}

int TabControl::setCurSel(int index) {
    if (!valid(index))
        return -1;
    invalidate();
    return std::exchange(m_selected, index);
}

bool TabControl::userAction(const std::string& action, const std::string& value) {
    if (!hasWindow() || !isEnabled())
        return false;
    if (!os::equalsIgnoringCase(action, "select"))
        return Control::userAction(action, value);
    // A value for which wholeNumber gives no number becomes -1, which valid refuses.
    const int index = wholeNumber(value).value_or(-1);
    if (!valid(index))
        return false;
    if (index == m_selected)
        return true; // the tab showing already: nothing to tell
    NotifyHeader header;
    // One header serves both notifications; after a veto the action still counts as performed,
    // though the selection is unchanged.
    if (notifyOwner(header, TcnSelChanging) != 0)
        return true; // the owner keeps its tab
    setCurSel(index);
    notifyOwner(header, TcnSelChange);
    return true;
}

} // namespace ui
