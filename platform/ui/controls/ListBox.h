#pragma once
// A list box: texts with item data, one selected entry or (multiple- and extended-selection
// lists) any number, scrolled by its top index, every entry of one height (kDefaultItemHeight unless set).
// Its own mouse handling selects as the host's does: a press selects (toggles in a multiple-selection list;
// Shift extends and Ctrl toggles in an extended-selection list), the list tracks the mouse with the
// capture until the button goes up, and then tells its owner LBN_SELCHANGE when it has the
// LbsNotify style. Derived lists call that handling from their own mouse handlers.
//
// The scripted user's actions: `select TEXT` (the entry with that text, case ignored) and
// `index N` select only that entry; `toggle N` toggles entry N of a multi-selection list (selects
// it in a single-selection one). Each notifies as a click does.

#include "ui/controls/ItemListControl.h"

#include <vector>

namespace ui {

// The host's list-box styles; plain numbers, so that they combine with the window styles.
inline constexpr unsigned LbsNotify = 0x0001;
inline constexpr unsigned LbsSort = 0x0002;
inline constexpr unsigned LbsMultipleSel = 0x0008;
inline constexpr unsigned LbsOwnerDrawFixed = 0x0010;
inline constexpr unsigned LbsHasStrings = 0x0040;
inline constexpr unsigned LbsNoIntegralHeight = 0x0100;
inline constexpr unsigned LbsExtendedSel = 0x0800;

// The host's list-box notification codes.
enum ListNotification : unsigned {
    LbnSelChange = 1,
    LbnDblClk = 2,
    LbnSelCancel = 3,
};

class ListBox : public ItemListControl {
public:
    explicit ListBox(Window* parent = nullptr, int id = 0, unsigned style = WsChild | WsVisible | LbsNotify);
    explicit ListBox(Deferred deferred) : ItemListControl(deferred, LbsSort) {}

    bool isMultiSelect() const { return (style() & (LbsMultipleSel | LbsExtendedSel)) != 0; }
    // Single selection: the selected entry or kListError. A multi-selection list answers its caret
    // entry.
    int curSel() const;
    // Single selection only (kListError in a multi-selection list): selects the entry, or none
    // for -1, and scrolls it into view; no notification.
    int setCurSel(int index);
    // Multi-selection lists: selects or clears one entry, or every entry for index -1; kListError
    // for a single-selection list or an index it does not have.
    int setSel(int index, bool select);
    bool isSelected(int index) const;
    int selCount() const;
    // The selected entries in list order (the one selected entry of a single-selection list).
    std::vector<int> selectedIndexes() const;

    int caretIndex() const { return m_caret; }
    int setCaretIndex(int index);

    // The first entry shown; setting it scrolls no further than needed to show the last entry.
    int topIndex() const { return m_top; }
    int setTopIndex(int index);
    int itemHeight(int index) const;
    int setItemHeight(int index, int height);
    // The entry's rectangle in client coordinates (above or below the client area when it is
    // scrolled out of view); false for an entry it does not have.
    bool itemRect(int index, Rect& rect) const;
    // The entry nearest to a client point, and whether the point lies outside the client area;
    // kListError for an empty list.
    int itemFromPoint(Point point, bool& outside) const;

    bool userAction(const std::string& action, const std::string& value) override;

protected:
    void entryRemoved(int index) override;
    void entriesChanged() override;
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;
    // The list box's own mouse handling, for derived lists to call.
    void defaultButtonDown(WParam keys, Point point);
    void defaultMouseMove(WParam keys, Point point);
    void defaultButtonUp(WParam keys, Point point);
    bool tracking() const { return m_tracking; }

private:
    void selectOnly(int index);
    void selectRange(int from, int to);
    int visibleCount() const;
    void notifySelChange();
    void clampTop();

    int m_caret = 0;
    int m_anchor = 0;
    int m_top = 0;
    int m_itemHeight = kDefaultItemHeight;
    bool m_tracking = false;
};

} // namespace ui
