#pragma once
// A list control in report view: columns with headings, formats and widths, rows of texts (the
// first column the row's own text, the others its sub-items) with item data, selection and, with
// the check-box extended style, a check box per row. Changes the user makes are told to the owner
// by WM_NOTIFY with LvnItemChanged and a ListViewNotify block.
//
// The scripted user's actions: `select TEXT` (the row whose first column has that text, case
// ignored) and `index N` select only that row; `check N 1` and `check N 0` set row N's check box.

#include "ui/controls/Control.h"
#include "ui/controls/ListItems.h"

#include <string>
#include <vector>

namespace ui {

// The host's list-view styles and extended styles; plain numbers, so that they combine with the
// window styles.
inline constexpr unsigned LvsReport = 0x0001;
inline constexpr unsigned LvsSingleSel = 0x0004;
inline constexpr unsigned LvsShowSelAlways = 0x0008;
inline constexpr unsigned LvsExGridLines = 0x0001;
inline constexpr unsigned LvsExCheckBoxes = 0x0004;
inline constexpr unsigned LvsExFullRowSelect = 0x0020;

// Column formats.
inline constexpr int LvcfmtLeft = 0;
inline constexpr int LvcfmtRight = 1;
inline constexpr int LvcfmtCenter = 2;

// Row states as the notifications report them: selected, and the check box (unchecked 1 << 12,
// checked 2 << 12, as the host keeps it in the state-image bits).
inline constexpr unsigned LvisSelected = 0x0002;
inline constexpr unsigned LvisUnchecked = 0x1000;
inline constexpr unsigned LvisChecked = 0x2000;

inline constexpr int LvnItemChanged = -101;

struct ListViewNotify {
    NotifyHeader header;
    int item = -1;
    int subItem = 0;
    unsigned newState = 0;
    unsigned oldState = 0;
};

class ListControl : public Control {
public:
    explicit ListControl(Window* parent = nullptr, int id = 0,
                         unsigned style = WsChild | WsVisible | LvsReport);
    explicit ListControl(Deferred deferred) : Control(deferred) {}

    unsigned extendedStyle() const { return m_extendedStyle; }
    void setExtendedStyle(unsigned style) { m_extendedStyle = style; }

    // Inserts a column before `index` (past the end: appended); its index, or -1.
    int insertColumn(int index, std::string heading, int format = LvcfmtLeft, int width = 100);
    bool deleteColumn(int index);
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    std::string columnHeading(int index) const;
    int columnFormat(int index) const;
    int columnWidth(int index) const;
    bool setColumnWidth(int index, int width);

    // Inserts a row before `index` (past the end: appended); its index, or -1.
    int insertItem(int index, std::string text);
    bool deleteItem(int index);
    void deleteAllItems();
    int itemCount() const { return static_cast<int>(m_rows.size()); }
    // Texts of a row's columns; column 0 is the row's own text. Empty for a cell it does not have.
    std::string itemText(int item, int column) const;
    bool setItemText(int item, int column, std::string text);
    ItemData itemData(int item) const;
    bool setItemData(int item, ItemData data);
    // The row whose first column has the text (case ignored) after `start` (-1: all), or -1.
    int findItem(int start, const std::string& text) const;

    bool isSelected(int item) const;
    // Selects or clears a row; a single-selection control clears the others first. No
    // notification: only the user's changes are told.
    bool setSelected(int item, bool selected);
    std::vector<int> selectedItems() const;
    bool getCheck(int item) const;
    bool setCheck(int item, bool checked);

    bool userAction(const std::string& action, const std::string& value) override;

private:
    struct Row {
        std::vector<std::string> texts;
        ItemData data = 0;
        bool selected = false;
        bool checked = false;
    };
    struct Column {
        std::string heading;
        int format = LvcfmtLeft;
        int width = 100;
    };
    unsigned stateOf(const Row& row) const;
    bool validItem(int item) const { return item >= 0 && item < itemCount(); }
    void notifyChanged(int item, unsigned oldState);

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    unsigned m_extendedStyle = 0;
};

} // namespace ui
