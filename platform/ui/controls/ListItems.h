#pragma once
// The entries of a list box or of a combo box's list: texts with item data and a selected flag,
// kept in order of insertion or sorted, the current entry (which follows insertions and
// deletions), and the host's searches by prefix or whole text.

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

using ItemData = std::uintptr_t;

struct ListItem {
    std::string text;
    ItemData data = 0;
    bool selected = false;
};

class ListItems {
public:
    explicit ListItems(bool sorted = false) : m_sorted(sorted) {}
    void setSorted(bool sorted) { m_sorted = sorted; }
    bool sorted() const { return m_sorted; }

    // Adds the text at its sorted place, or at the end of an unsorted list; the index it got.
    int add(std::string text);
    // Inserts the text before `index` (-1: at the end), sorted or not; -1 when `index` lies past
    // the end.
    int insert(int index, std::string text);
    // Removing the current entry leaves none current.
    bool remove(int index);
    void clear();

    int count() const { return static_cast<int>(m_items.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    ListItem& at(int index) { return m_items[static_cast<std::size_t>(index)]; }
    const ListItem& at(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    const std::vector<ListItem>& items() const { return m_items; }
    // An entry's text and data; empty text and data -1 for an entry it does not have.
    std::string text(int index) const { return valid(index) ? at(index).text : std::string(); }
    ItemData data(int index) const { return valid(index) ? at(index).data : static_cast<ItemData>(-1); }
    bool setData(int index, ItemData data);

    // The current entry, -1 for none; setting one it does not have makes none current.
    int current() const { return m_current; }
    void setCurrent(int index) { m_current = valid(index) ? index : -1; }

    // The first entry after `start` (-1: from the first) whose text begins with `text`, or equals
    // it when `exact`, letter case ignored; the search wraps round to the entries up to `start`.
    // -1 when none matches. An empty prefix matches the first entry searched.
    int find(int start, const std::string& text, bool exact) const;

private:
    std::vector<ListItem> m_items;
    bool m_sorted = false;
    int m_current = -1;
};

} // namespace ui
