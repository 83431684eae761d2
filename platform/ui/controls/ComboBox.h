#pragma once
// A combo box: a list of texts with item data under a selection field that is either an edit field
// (simple and drop-down combos) or the text of the selected entry (drop-down lists). It tells its
// owner what the user did by WM_COMMAND notifications in the host's order, and takes the scripted
// user's actions: `select TEXT` (the entry with that text, case ignored), `index N`, `type TEXT`
// (editable combos only), `drop` and `close`.

#include "ui/controls/ItemListControl.h"

#include <string>

namespace ui {

// The host's combo-box styles (the low two bits are the kind); plain numbers, so that they combine
// with the window styles.
inline constexpr unsigned CbsSimple = 0x0001;
inline constexpr unsigned CbsDropDown = 0x0002;
inline constexpr unsigned CbsDropDownList = 0x0003;
inline constexpr unsigned CbsKindMask = 0x0003;
inline constexpr unsigned CbsOwnerDrawFixed = 0x0010;
inline constexpr unsigned CbsOwnerDrawVariable = 0x0020;
inline constexpr unsigned CbsAutoHScroll = 0x0040;
inline constexpr unsigned CbsSort = 0x0100;
inline constexpr unsigned CbsHasStrings = 0x0200;
inline constexpr unsigned CbsNoIntegralHeight = 0x0400;

// The host's combo-box notification codes.
enum ComboNotification : unsigned {
    CbnSelChange = 1,
    CbnDblClk = 2,
    CbnSetFocus = 3,
    CbnKillFocus = 4,
    CbnEditChange = 5,
    CbnEditUpdate = 6,
    CbnDropDown = 7,
    CbnCloseUp = 8,
    CbnSelEndOk = 9,
    CbnSelEndCancel = 10,
};

class ComboBox : public ItemListControl {
public:
    explicit ComboBox(Window* parent = nullptr, int id = 0,
                      unsigned style = WsChild | WsVisible | CbsDropDownList);
    explicit ComboBox(Deferred deferred) : ItemListControl(deferred, CbsSort) {}

    int curSel() const { return items().current(); }
    // Selects the entry (or nothing for -1) and shows its text in the selection field; the index,
    // or kListError when nothing is selected afterwards. No notification, as in the host.
    int setCurSel(int index);
    // Finds as findString and selects the entry found; its index, or kListError (selection kept).
    int selectString(int start, const std::string& text);

    bool isEditable() const { return (style() & CbsKindMask) != CbsDropDownList; }

    // The drop-down list: shown or hidden, with CBN_DROPDOWN on showing and CBN_SELENDCANCEL,
    // CBN_CLOSEUP on hiding.
    bool droppedState() const { return m_dropped; }
    void showDropDown(bool show);
    // At least the combo's own width.
    int droppedWidth() const;
    int setDroppedWidth(int width);
    // Index -1 is the selection field; every entry has the same height.
    int itemHeight(int index) const;
    int setItemHeight(int index, int height);

    bool userAction(const std::string& action, const std::string& value) override;

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;
    // The user picks an entry in the dropped list: selects it, then CBN_SELENDOK, CBN_CLOSEUP and
    // CBN_SELCHANGE. Combos that do more with a pick (the colour combo) override it.
    virtual void pickEntry(int index);
    // Closes a dropped list: CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP.
    void closeUp(bool accepted);
    // What the selection field of a drop-down list shows: the selected entry's text, unless a
    // derived combo shows something else.
    virtual std::string fieldText() const { return itemText(curSel()); }
    // Shows fieldText() as the window text.
    void showField() { setText(fieldText()); }

private:
    void typeText(const std::string& text);
    void entriesChanged() override;

    bool m_dropped = false;
    int m_droppedWidth = 0;
    int m_itemHeight = kDefaultItemHeight;
    int m_fieldHeight = kDefaultItemHeight + 2;
};

} // namespace ui
