#pragma once
// A tree control: items with a text and item data under a parent item (or at the root), in the
// order they were inserted, expanded or collapsed; one selected item. Items are laid out one row
// of kTreeItemHeight pixels each, the visible ones (roots, and the children of expanded items)
// from the top in display order, each indented kTreeIndent pixels per level; the first indent
// of an item's row (at its level) is its expand button, the rest its label.
//
// What the user does is told to the owner by WM_NOTIFY: a click (NmClick), a double-click
// (NmDblClk; then an item with children toggles, unless the owner's answer is nonzero), a
// right-click (NmRClick: the owner finds the item with hitTest at the cursor), a change of the
// selection (TvnSelChanged with a TreeViewNotify), and an item expanded or collapsed by the user
// (TvnItemExpanded). The selected item carries the caret, which the Up and Down keys move to the
// item showing above or below it.
//
// The scripted user's actions: `select TEXT` selects the first item of that text (case ignored) in
// display order, hidden ones included; `expand TEXT`, `collapse TEXT`; `dblclk TEXT` and
// `rclick TEXT` double-click and right-click the item's label (its parents are expanded first so
// that it shows); and the generic mouse and key actions (`key Up`, `key Down` move the caret).
//
// With the check-box style each row shows a check box of kTreeCheckBoxWidth pixels between the
// button and the label (its state image: TvisUnchecked or TvisChecked). A click on it tells the
// owner NmClick (hitTest gives TvhtOnItemStateIcon) and then toggles the box, so the owner's
// handler still sees the state before the click. The scripted user's `check TEXT` clicks the check
// box of the first item of that text (its parents expanded first).

#include "ui/controls/Control.h"
#include "ui/controls/ListItems.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ui {

// An item of the tree: a number the control hands out, 0 for none.
using TreeItem = std::uintptr_t;
// Where an item goes: the root as the parent; first or last among its siblings.
inline constexpr TreeItem kTreeRoot = static_cast<TreeItem>(-0x10000);
inline constexpr TreeItem kTreeFirst = static_cast<TreeItem>(-0x0FFFF);
inline constexpr TreeItem kTreeLast = static_cast<TreeItem>(-0x0FFFE);

inline constexpr int kTreeItemHeight = 16;
inline constexpr int kTreeIndent = 19;
inline constexpr int kTreeCheckBoxWidth = 16;

// Styles.
inline constexpr unsigned TvsHasButtons = 0x0001;
inline constexpr unsigned TvsHasLines = 0x0002;
inline constexpr unsigned TvsLinesAtRoot = 0x0004;
inline constexpr unsigned TvsShowSelAlways = 0x0020;
inline constexpr unsigned TvsCheckBoxes = 0x0100;

// Expand codes.
inline constexpr unsigned TveCollapse = 0x0001;
inline constexpr unsigned TveExpand = 0x0002;
inline constexpr unsigned TveToggle = 0x0003;

// Item states.
inline constexpr unsigned TvisSelected = 0x0002;
inline constexpr unsigned TvisExpanded = 0x0020;
// The state image of a check-box tree: its index in the mask's bits.
inline constexpr unsigned TvisStateImageMask = 0xF000;
inline constexpr unsigned TvisUnchecked = 0x1000;
inline constexpr unsigned TvisChecked = 0x2000;

// Hit-test flags.
inline constexpr unsigned TvhtNowhere = 0x0001;
inline constexpr unsigned TvhtOnItemLabel = 0x0004;
inline constexpr unsigned TvhtOnItemIndent = 0x0008;
inline constexpr unsigned TvhtOnItemButton = 0x0010;
inline constexpr unsigned TvhtOnItemRight = 0x0020;
inline constexpr unsigned TvhtOnItemStateIcon = 0x0040;
inline constexpr unsigned TvhtBelow = 0x0200;
inline constexpr unsigned TvhtOnItem = TvhtOnItemLabel | TvhtOnItemStateIcon;

// Notification codes.
inline constexpr int NmClick = -2;
inline constexpr int NmDblClk = -3;
inline constexpr int NmRClick = -5;
inline constexpr int TvnSelChanged = -402;
inline constexpr int TvnItemExpanded = -406;

// Actions a notification reports.
inline constexpr unsigned TvcUnknown = 0x0000;
inline constexpr unsigned TvcByMouse = 0x0001;
inline constexpr unsigned TvcByKeyboard = 0x0002;

struct TreeViewNotify {
    NotifyHeader header;
    unsigned action = TvcUnknown; // TvcByMouse, or the expand code of TvnItemExpanded
    TreeItem oldItem = 0;
    TreeItem newItem = 0; // the item selected, or expanded or collapsed
};

class TreeControl : public Control {
public:
    explicit TreeControl(Window* parent = nullptr, int id = 0,
                         unsigned style = WsChild | WsVisible | TvsHasButtons | TvsHasLines);
    explicit TreeControl(Deferred deferred) : Control(deferred) {}

    // Inserts an item under `parent` (kTreeRoot, or an item) after the sibling `after` (kTreeFirst,
    // kTreeLast, or a child of `parent`); 0 when the parent or the sibling is not there.
    TreeItem insertItem(std::string text, TreeItem parent = kTreeRoot, TreeItem after = kTreeLast);
    // Deletes the item with all below it; false for an item not in the tree.
    bool deleteItem(TreeItem item);
    void deleteAllItems();
    int count() const { return static_cast<int>(m_items.size()); }

    std::string itemText(TreeItem item) const;
    bool setItemText(TreeItem item, std::string text);
    // The item's data; 0 for an item not in the tree.
    ItemData itemData(TreeItem item) const;
    bool setItemData(TreeItem item, ItemData data);

    // Navigation; 0 when there is none.
    TreeItem rootItem() const;
    TreeItem parentItem(TreeItem item) const;
    TreeItem childItem(TreeItem item) const;
    TreeItem nextSiblingItem(TreeItem item) const;
    TreeItem prevSiblingItem(TreeItem item) const;
    bool itemHasChildren(TreeItem item) const { return childItem(item) != 0; }

    // Expands, collapses or toggles an item (no notification: only the user's changes are told).
    bool expand(TreeItem item, unsigned code);
    // TvisSelected and TvisExpanded as they hold, and with check boxes the state image.
    unsigned itemState(TreeItem item) const;
    // The item's check box (the check-box style); false for an item not in the tree.
    bool setCheck(TreeItem item, bool checked);
    bool getCheck(TreeItem item) const;

    // Selects the item (0: none); no notification.
    bool selectItem(TreeItem item);
    TreeItem selectedItem() const { return m_selected; }
    // The item with the caret: the selected one; 0 for none.
    TreeItem caretItem() const { return m_selected; }
    // Gives the item (0: none) the caret as the host's caret selection does: its parents expand so
    // that it shows, it becomes the selected item and, when that changed, the owner is told
    // (TvnSelChanged, action TvcUnknown). False for an item not in the tree.
    bool setCaretItem(TreeItem item);

    // The visible item at the client point, with where on it (or TvhtNowhere, TvhtBelow).
    TreeItem hitTest(Point point, unsigned* flags = nullptr) const;
    // The item's row, or with `textOnly` its label; false when the item is not showing.
    bool itemRect(TreeItem item, Rect& rect, bool textOnly) const;
    // The first item of that text (case ignored) in display order, hidden ones included; 0 if none.
    TreeItem findItem(const std::string& text) const;

    bool userAction(const std::string& action, const std::string& value) override;

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;
    bool contains(TreeItem item) const { return node(item) != nullptr; }
    // Called for every item as it leaves the tree, so that a derived control drops what it keeps of it.
    virtual void itemRemoved(TreeItem) {}
    int levelOf(TreeItem item) const;
    // The items showing, top to bottom.
    std::vector<TreeItem> visibleItems() const;
    // Selects the item and tells the owner how (TvcByMouse ...), when the selection changed.
    void changeSelection(TreeItem item, unsigned action);
    // Expands or collapses the item as the user does, telling the owner when it changed.
    void expandByUser(TreeItem item, unsigned code);
    // Expands the parents of the item so that it shows.
    void ensureVisible(TreeItem item);

private:
    struct Node {
        std::string text;
        ItemData data = 0;
        TreeItem parent = 0; // 0 at the root
        std::vector<TreeItem> children;
        bool expanded = false;
        bool checked = false;
    };
    const Node* node(TreeItem item) const;
    std::vector<TreeItem>& siblingsOf(TreeItem parent);
    const std::vector<TreeItem>& siblingsOf(TreeItem parent) const;
    // Up and Down move the caret to the item showing above or below it.
    void moveCaret(int rows);
    bool hasCheckBoxes() const { return (style() & TvsCheckBoxes) != 0; }
    // The user's click on the item's check box (the item showing).
    bool clickCheckBox(TreeItem item);

    std::map<TreeItem, Node> m_items;
    std::vector<TreeItem> m_roots;
    TreeItem m_next = 1;
    TreeItem m_selected = 0;
};

} // namespace ui
