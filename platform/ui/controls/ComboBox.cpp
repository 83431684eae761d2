/*
 * Drives the combo box's selection field, drop state and owner notifications over the entry list
 * it inherits. Scripted actions reach userAction and become a pick, typed text, or a drop or
 * close, each reported by WM_COMMAND. The dropped flag gates closeUp, so closing sends its
 * notifications once per drop. Focus loss closes a dropped list before the kill-focus notice.
 */
#include "ui/controls/ComboBox.h"

#include "os/AsciiCase.h"
#include "ui/dialog/ScriptedUser.h"

#include <algorithm>

namespace ui {

ComboBox::ComboBox(Window* parent, int id, unsigned style) : ItemListControl(parent, id, style, CbsSort) {}

int ComboBox::setCurSel(int index) {
    items().setCurrent(index);
    showField();
    // Reads back the list's own current index rather than echoing the argument, so an index the
    // list refuses shows in the result.
    return items().current();
}

void ComboBox::entriesChanged() {
    // An edit field keeps what it shows; a drop-down list shows what its entries now give.
    if (!isEditable())
        showField();
}

int ComboBox::selectString(int start, const std::string& text) {
    const int index = findString(start, text);
    // Only a found entry changes the selection; a miss leaves the selection and the field
    // untouched.
    return index == kListError ? kListError : setCurSel(index);
}

void ComboBox::showDropDown(bool show) {
    // Asking for the state it already has, or asking a simple combo, changes nothing and sends no
    // notification.
    if (show == m_dropped || (style() & CbsKindMask) == CbsSimple)
        return;
    if (show) {
        m_dropped = true;
        notifyOwner(CbnDropDown);
    } else {
        closeUp(false);
    }
}

void ComboBox::closeUp(bool accepted) {
    if (!m_dropped)
        return;
    // The outcome goes out while the flag is still set and CBN_CLOSEUP follows its clearing, so an
    // owner handling CBN_SELENDOK or CBN_SELENDCANCEL still sees the list dropped.
    notifyOwner(accepted ? CbnSelEndOk : CbnSelEndCancel);
    m_dropped = false;
    notifyOwner(CbnCloseUp);
}

int ComboBox::droppedWidth() const {
    // Example: a stored width of 0 on a combo 120 wide reports 120.
    return std::max(m_droppedWidth, windowRect().width());
}

int ComboBox::setDroppedWidth(int width) {
    if (width < 0)
        return kListError;
    m_droppedWidth = width;
    // Returns the width in effect, which can be larger than the one just stored.
    return droppedWidth();
}

int ComboBox::itemHeight(int index) const {
    return index == -1 ? m_fieldHeight : m_itemHeight;
}

int ComboBox::setItemHeight(int index, int height) {
    // Accepts heights from 1 to 255; any index other than -1 sets the one height shared by all
    // entries.
    if (height <= 0 || height > 255)
        return kListError;
    (index == -1 ? m_fieldHeight : m_itemHeight) = height;
    return 0;
}

void ComboBox::pickEntry(int index) {
    // Dropping first lets closeUp(true) send its notifications; for a simple combo nothing drops,
    // so only CBN_SELCHANGE follows the selection.
    showDropDown(true);
    setCurSel(index);
    closeUp(true);
    notifyOwner(CbnSelChange);
}

void ComboBox::typeText(const std::string& text) {
    setText(text);
    // The list follows typed text only while it is dropped; a closed list loses its selection.
    items().setCurrent(m_dropped ? findString(kListError, text) : kListError);
    // CBN_EDITUPDATE always comes before CBN_EDITCHANGE.
    notifyOwner(CbnEditUpdate);
    notifyOwner(CbnEditChange);
}

bool ComboBox::userAction(const std::string& action, const std::string& value) {
    // Without a window or while disabled, every action is refused, including those the base would
    // take.
    if (!hasWindow() || !isEnabled())
        return false;
    if (os::equalsIgnoringCase(action, "select") || os::equalsIgnoringCase(action, "index")) {
        // `select` matches an entry's exact text and `index` parses a number; either way an
        // invalid index is refused before any notification.
        const int index = os::equalsIgnoringCase(action, "select") ? findStringExact(kListError, value)
                                                                   : wholeNumber(value).value_or(kListError);
        if (!items().valid(index))
            return false;
        pickEntry(index);
        return true;
    }
    if (os::equalsIgnoringCase(action, "type")) {
        if (!isEditable())
            return false;
        typeText(value);
        return true;
    }
    if (os::equalsIgnoringCase(action, "drop") || os::equalsIgnoringCase(action, "close")) {
        // Both actions report success even when the drop state does not change.
        showDropDown(os::equalsIgnoringCase(action, "drop"));
        return true;
    }
    return Control::userAction(action, value);
}

LResult ComboBox::windowProc(unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
    case WmSetFocus:
        notifyOwner(CbnSetFocus);
        return 0;
    case WmKillFocus:
        // Losing the focus rolls a dropped list up without taking its entry.
        closeUp(false);
        // CBN_KILLFOCUS follows any close-up notifications.
        notifyOwner(CbnKillFocus);
        return 0;
    default:
        return ItemListControl::windowProc(message, wParam, lParam);
    }
}

} // namespace ui
