#pragma once
// The base of the controls that list texts with item data (list boxes, combo boxes): adding,
// inserting and deleting entries, their texts and data, and the host's searches, with a hook that
// lets each control follow changes of its entries.

#include "ui/controls/Control.h"
#include "ui/controls/ListItems.h"

#include <string>

namespace ui {

// What list and combo boxes answer for an index or entry they do not have.
inline constexpr int kListError = -1;

// The height of a list entry in the dialogs' font until a control is told another: the platform's
// text model at 13 pixels plus 3 pixels of leading.
inline constexpr int kDefaultItemHeight = 16;

class ItemListControl : public Control {
public:
    // Adds at the sorted place (when the control has its sort style) or the end; the new entry's
    // index.
    int addString(std::string text);
    // Inserts before `index` (-1: at the end), never sorting; kListError past the end.
    int insertString(int index, std::string text);
    // The number of entries left, or kListError for an index it does not have.
    int deleteString(int index);
    void resetContent();

    int count() const { return m_items.count(); }
    // The entry's text; empty for an index it does not have.
    std::string itemText(int index) const { return m_items.text(index); }
    ItemData itemData(int index) const { return m_items.data(index); }
    bool setItemData(int index, ItemData data) { return m_items.setData(index, data); }
    // The first entry after `start` (-1: all) whose text begins with `text` (findStringExact: is
    // `text`), case ignored, wrapping round; kListError when none.
    int findString(int start, const std::string& text) const { return m_items.find(start, text, false); }
    int findStringExact(int start, const std::string& text) const { return m_items.find(start, text, true); }

protected:
    // `sortStyle` is the style bit that keeps the entries sorted.
    ItemListControl(Window* parent, int id, unsigned style, unsigned sortStyle);
    ItemListControl(Deferred deferred, unsigned sortStyle) : Control(deferred), m_sortStyle(sortStyle) {}

    // Both kinds of list take the arrow keys and characters from the dialog.
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;
    ListItems& items() { return m_items; }
    const ListItems& items() const { return m_items; }
    // Called after an entry was removed (-1: all of them) and, after that and after every
    // addition, once the entries have changed.
    virtual void entryRemoved(int) {}
    virtual void entriesChanged() {}

private:
    ListItems m_items;
    unsigned m_sortStyle;
};

} // namespace ui
