/*
 * Stores items in a map keyed by numbers it hands out, with each node holding its parent and
 * ordered children, and the roots in m_roots. Layout is computed on demand: visibleItems walks the
 * tree depth-first through expanded nodes, and hitTest and itemRect derive rows and column bands
 * from that walk using the fixed height, indent and check-box width. Changes made by code call
 * invalidate without telling the owner. The paths taken by the user (windowProc, userAction,
 * setCaretItem) go through changeSelection and expandByUser, which send the notifications.
 * Scripted actions find items by text and replay generic mouse actions at points computed from
 * itemRect.
 */
#include "ui/controls/TreeControl.h"

#include "os/AsciiCase.h"
#include "ui/dc/Font.h"
#include "ui/dialog/ScriptedUser.h"

#include <algorithm>

namespace ui {

TreeControl::TreeControl(Window* parent, int id, unsigned style) : Control(parent, id) {
    setStyle(style);
}

const TreeControl::Node* TreeControl::node(TreeItem item) const {
    const auto found = m_items.find(item);
    return found == m_items.end() ? nullptr : &found->second;
}

std::vector<TreeItem>& TreeControl::siblingsOf(TreeItem parent) {
    // Parent 0 means the root list; map::at throws for an unknown parent, so callers check node
    // first.
    return parent == 0 ? m_roots : m_items.at(parent).children;
}

const std::vector<TreeItem>& TreeControl::siblingsOf(TreeItem parent) const {
    return parent == 0 ? m_roots : m_items.at(parent).children;
}

TreeItem TreeControl::insertItem(std::string text, TreeItem parent, TreeItem after) {
    // kTreeRoot becomes 0 and so never reaches the map; any other parent must already be in the
    // tree.
    if (parent == kTreeRoot)
        parent = 0;
    else if (!node(parent))
        return 0;
    std::vector<TreeItem>& siblings = siblingsOf(parent);
    // The default place is the end; any value other than kTreeFirst and kTreeLast must be a
    // current sibling, and the new item goes right after it.
    auto place = siblings.end();
    if (after == kTreeFirst) {
        place = siblings.begin();
    } else if (after != kTreeLast) {
        const auto found = std::ranges::find(siblings, after);
        if (found == siblings.end())
            return 0;
        place = found + 1;
    }
    // Numbers start at 1 and only grow, so 0 stays free for none and later insertions do not reuse
    // a deleted item's number.
    const TreeItem item = m_next++;
    siblings.insert(place, item);
    // New items start collapsed and unchecked, with data 0.
    m_items[item] = Node{std::move(text), 0, parent, {}, false, false};
    invalidate();
    return item;
}

bool TreeControl::deleteItem(TreeItem item) {
    const Node* gone = node(item);
    if (!gone)
        return false;
    // Only the top item is unlinked from its parent's list; the descendants go through the pending
    // stack without it, since their parents go too.
    std::erase(siblingsOf(gone->parent), item);
    std::vector<TreeItem> pending{item};
    while (!pending.empty()) {
        const TreeItem next = pending.back();
        pending.pop_back();
        const Node& each = m_items.at(next);
        pending.insert(pending.end(), each.children.begin(), each.children.end());
        // Deleting the selected item or one of its ancestors leaves nothing selected and sends no
        // notification.
        if (m_selected == next)
            m_selected = 0;
        m_items.erase(next);
        // itemRemoved runs after the node has left the map, so node no longer finds it there.
        itemRemoved(next);
    }
    invalidate();
    return true;
}

void TreeControl::deleteAllItems() {
    // Here itemRemoved runs for each item while the map still holds it, unlike deleteItem.
    for (const auto& [item, each] : m_items)
        itemRemoved(item);
    m_items.clear();
    m_roots.clear();
    m_selected = 0;
    invalidate();
}

std::string TreeControl::itemText(TreeItem item) const {
    const Node* found = node(item);
    return found ? found->text : std::string();
}

bool TreeControl::setItemText(TreeItem item, std::string text) {
    if (!node(item))
        return false;
    m_items.at(item).text = std::move(text);
    invalidate();
    return true;
}

ItemData TreeControl::itemData(TreeItem item) const {
    const Node* found = node(item);
    return found ? found->data : 0;
}

bool TreeControl::setItemData(TreeItem item, ItemData data) {
    if (!node(item))
        return false;
    m_items.at(item).data = data;
    return true;
}

TreeItem TreeControl::rootItem() const {
    return m_roots.empty() ? 0 : m_roots.front();
}

TreeItem TreeControl::parentItem(TreeItem item) const {
    const Node* found = node(item);
    return found ? found->parent : 0;
}

TreeItem TreeControl::childItem(TreeItem item) const {
    const Node* found = node(item);
    return found && !found->children.empty() ? found->children.front() : 0;
}

TreeItem TreeControl::nextSiblingItem(TreeItem item) const {
    const Node* found = node(item);
    if (!found)
        return 0;
    const std::vector<TreeItem>& siblings = siblingsOf(found->parent);
    const auto at = std::ranges::find(siblings, item);
    // This relies on the item being in its parent's list, which insertItem and deleteItem keep
    // true.
    return at + 1 == siblings.end() ? 0 : *(at + 1);
}

TreeItem TreeControl::prevSiblingItem(TreeItem item) const {
    const Node* found = node(item);
    if (!found)
        return 0;
    const std::vector<TreeItem>& siblings = siblingsOf(found->parent);
    const auto at = std::ranges::find(siblings, item);
    return at == siblings.begin() ? 0 : *(at - 1);
}

bool TreeControl::expand(TreeItem item, unsigned code) {
    // Codes outside 1..3 are refused; an item without children can still be marked expanded.
    if (!node(item) || code < TveCollapse || code > TveToggle)
        return false;
    Node& target = m_items.at(item);
    target.expanded = code == TveToggle ? !target.expanded : code == TveExpand;
    invalidate();
    return true;
}

unsigned TreeControl::itemState(TreeItem item) const {
    const Node* found = node(item);
    if (!found)
        return 0;
    // Without the check-box style no state image is reported, whatever checked holds; a selected,
    // expanded, checked item of a check-box tree gives 0x2000|0x20|0x02 = 0x2022.
    const unsigned checkState = !hasCheckBoxes() ? 0 : found->checked ? TvisChecked : TvisUnchecked;
    return (item == m_selected ? TvisSelected : 0) | (found->expanded ? TvisExpanded : 0) | checkState;
}

bool TreeControl::setCheck(TreeItem item, bool checked) {
    if (!node(item))
        return false;
    m_items.at(item).checked = checked;
    invalidate();
    return true;
}

bool TreeControl::getCheck(TreeItem item) const {
    const Node* found = node(item);
    return found && found->checked;
}

bool TreeControl::selectItem(TreeItem item) {
    // Item 0 clears the selection.
    if (item != 0 && !node(item))
        return false;
    m_selected = item;
    invalidate();
    return true;
}

int TreeControl::levelOf(TreeItem item) const {
    int level = 0;
    // Roots are level 0 and their children level 1.
    for (TreeItem parent = parentItem(item); parent != 0; parent = parentItem(parent))
        ++level;
    return level;
}

std::vector<TreeItem> TreeControl::visibleItems() const {
    std::vector<TreeItem> shown;
    // Roots and children are pushed in reverse so that the stack pops them in order, which gives
    // pre-order top to bottom; a collapsed item hides its whole subtree, even expanded items below
    // it.
    std::vector<TreeItem> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        const TreeItem item = pending.back();
        pending.pop_back();
        shown.push_back(item);
        const Node& each = m_items.at(item);
        if (each.expanded)
            pending.insert(pending.end(), each.children.rbegin(), each.children.rend());
    }
    return shown;
}

TreeItem TreeControl::hitTest(Point point, unsigned* flags) const {
    unsigned where = TvhtNowhere;
    TreeItem hit = 0;
    const std::vector<TreeItem> shown = visibleItems();
    // Negative coordinates give TvhtNowhere and item 0; x is not checked against the width, so any
    // point right of the label is TvhtOnItemRight.
    if (point.y >= 0 && point.x >= 0) {
        // With 16-pixel rows, y = 40 is row 2.
        const std::size_t row = static_cast<std::size_t>(point.y / kTreeItemHeight);
        if (row >= shown.size()) {
            where = TvhtBelow;
        } else {
            hit = shown[row];
            Rect label;
            itemRect(hit, label, true);
            // For a level-1 item without check boxes, label.left is 2*19 = 38, so checkBox is 38
            // and button is 19: x below 19 is indent, 19..37 is the button, and there is no
            // state-icon band. With check boxes, label.left is 54, checkBox 38 and button 19.
            const int checkBox = hasCheckBoxes() ? label.left - kTreeCheckBoxWidth : label.left;
            const int button = checkBox - kTreeIndent;
            where = point.x < button        ? TvhtOnItemIndent
                    : point.x < checkBox    ? TvhtOnItemButton
                    : point.x < label.left  ? TvhtOnItemStateIcon
                    : point.x < label.right ? TvhtOnItemLabel
                                            : TvhtOnItemRight;
        }
    }
    if (flags)
        *flags = where;
    return hit;
}

bool TreeControl::itemRect(TreeItem item, Rect& rect, bool textOnly) const {
    const std::vector<TreeItem> shown = visibleItems();
    const auto at = std::ranges::find(shown, item);
    if (at == shown.end())
        return false;
    // A hidden item has no row, so the function returns false and leaves rect untouched.
    const int top = static_cast<int>(at - shown.begin()) * kTreeItemHeight;
    rect = {0, top, clientRect().width(), top + kTreeItemHeight};
    if (textOnly) {
        // The label starts after the item's indent, its button and its check box, and is as wide
        // as its text in the control's font, with a margin of 2 pixels each side.
        rect.left = (levelOf(item) + 1) * kTreeIndent + (hasCheckBoxes() ? kTreeCheckBoxWidth : 0);
        rect.right = rect.left + 4 + textExtent(font(), itemText(item)).width;
    }
    return true;
}

TreeItem TreeControl::findItem(const std::string& text) const {
    // This is the pre-order of visibleItems, but it also enters collapsed branches, so a hidden
    // match earlier in that order beats a visible one later.
    std::vector<TreeItem> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        const TreeItem item = pending.back();
        pending.pop_back();
        const Node& each = m_items.at(item);
        if (os::equalsIgnoringCase(each.text, text))
            return item;
        pending.insert(pending.end(), each.children.rbegin(), each.children.rend());
    }
    return 0;
}

bool TreeControl::setCaretItem(TreeItem item) {
    if (item != 0 && !node(item))
        return false;
    // Ancestors expand through expand, without TvnItemExpanded, unlike ensureVisible.
    for (TreeItem parent = parentItem(item); parent != 0; parent = parentItem(parent))
        expand(parent, TveExpand);
    changeSelection(item, TvcUnknown);
    return true;
}

void TreeControl::moveCaret(int rows) {
    const std::vector<TreeItem> shown = visibleItems();
    if (shown.empty())
        return;
    // When the selected item is hidden or none, the caret goes to row 0; otherwise it stops at the
    // ends. With 5 rows and the caret on row 4, Down clamps back to 4 and changeSelection sends
    // nothing.
    const auto at = std::ranges::find(shown, m_selected);
    // Without a caret showing, either key puts it on the first item.
    const long index =
        at == shown.end() ? 0 : std::clamp<long>((at - shown.begin()) + rows, 0, ssize(shown) - 1);
    changeSelection(shown[static_cast<std::size_t>(index)], TvcByKeyboard);
}

void TreeControl::changeSelection(TreeItem item, unsigned action) {
    // Reselecting the current item sends no notification.
    if (item == m_selected)
        return;
    TreeViewNotify notify;
    notify.action = action;
    notify.oldItem = m_selected;
    notify.newItem = item;
    // The selection changes before the owner hears of it, so selectedItem already gives the new
    // item in its handler.
    selectItem(item);
    notifyOwner(notify.header, TvnSelChanged);
}

void TreeControl::expandByUser(TreeItem item, unsigned code) {
    // A user cannot toggle an item without children, and nothing is sent.
    if (!itemHasChildren(item))
        return;
    const bool was = m_items.at(item).expanded;
    expand(item, code);
    const bool now = m_items.at(item).expanded;
    // Expanding an expanded item, for example, changes nothing and tells nobody.
    if (was == now)
        return;
    TreeViewNotify notify;
    notify.action = now ? TveExpand : TveCollapse;
    notify.newItem = item;
    notifyOwner(notify.header, TvnItemExpanded);
}

void TreeControl::ensureVisible(TreeItem item) {
    for (TreeItem parent = parentItem(item); parent != 0; parent = parentItem(parent))
        expandByUser(parent, TveExpand);
}

LResult TreeControl::windowProc(unsigned message, WParam wParam, LParam lParam) {
    if (message == WmKeyDown && (wParam == VkUp || wParam == VkDown)) {
        moveCaret(wParam == VkUp ? -1 : 1);
        return 0;
    }
    if (message != WmLButtonDown && message != WmLButtonDblClk && message != WmRButtonDown)
        return Control::windowProc(message, wParam, lParam);
    unsigned where = TvhtNowhere;
    // A right-click selects nothing and only sends NmRClick; the owner hit-tests by itself.
    const TreeItem item = hitTest(pointFromLParam(lParam), &where);
    NotifyHeader header;
    if (message == WmRButtonDown) {
        notifyOwner(header, NmRClick);
        return 0;
    }
    // A press on the button only toggles: no selection change and no NmClick.
    if (message == WmLButtonDown && where == TvhtOnItemButton) {
        expandByUser(item, TveToggle);
        return 0;
    }
    // Only the label and the space right of it select; the indent and the check box do not.
    if (item != 0 && (where == TvhtOnItemLabel || where == TvhtOnItemRight))
        changeSelection(item, TvcByMouse);
    if (message == WmLButtonDown) {
        notifyOwner(header, NmClick);
        // The box toggles after the owner heard the click, as the host's tree does it.
        if (where == TvhtOnItemStateIcon && node(item))
            setCheck(item, !getCheck(item));
        return 0;
    }
    // A double-click the owner does not take toggles the item.
    if (notifyOwner(header, NmDblClk) == 0 && item != 0 && where != TvhtOnItemIndent)
        expandByUser(item, TveToggle);
    return 0;
}

bool TreeControl::userAction(const std::string& action, const std::string& value) {
    if (!hasWindow() || !isEnabled())
        return false;
    const bool select = os::equalsIgnoringCase(action, "select");
    const bool expandAction = os::equalsIgnoringCase(action, "expand");
    const bool collapse = os::equalsIgnoringCase(action, "collapse");
    const bool doubleClick = os::equalsIgnoringCase(action, "dblclk");
    const bool rightClick = os::equalsIgnoringCase(action, "rclick");
    const bool check = os::equalsIgnoringCase(action, "check");
    if (!select && !expandAction && !collapse && !doubleClick && !rightClick && !check)
        return Control::userAction(action, value);
    const TreeItem item = findItem(value);
    // An unknown text fails, and check fails on a tree without the check-box style.
    if (item == 0 || (check && !hasCheckBoxes()))
        return false; // a double-click at a point is the generic action
    if (expandAction || collapse) {
        expandByUser(item, expandAction ? TveExpand : TveCollapse);
        return true;
    }
    // Ancestors expand with notifications so that the item gets a row, which itemRect needs.
    ensureVisible(item);
    if (select) {
        changeSelection(item, TvcByMouse);
        return true;
    }
    if (check)
        return clickCheckBox(item);
    Rect label;
    // The click lands at the label's centre; a label spanning 38..90 on row 32..48 gives "64,40".
    itemRect(item, label, true);
    const std::string point =
        std::to_string((label.left + label.right) / 2) + "," + std::to_string((label.top + label.bottom) / 2);
    if (doubleClick)
        return performGenericAction(*this, "dblclk", point);
    return performGenericAction(*this, "rbuttondown", point) &&
           performGenericAction(*this, "rbuttonup", point);
}

bool TreeControl::clickCheckBox(TreeItem item) {
    Rect label;
    if (!itemRect(item, label, true))
        return false;
    // With label.left 54 the x is 46, the middle of the 38..54 box; the && skips the button-up
    // when the button-down is refused.
    const std::string point = std::to_string(label.left - kTreeCheckBoxWidth / 2) + "," +
                              std::to_string((label.top + label.bottom) / 2);
    return performGenericAction(*this, "lbuttondown", point) &&
           performGenericAction(*this, "lbuttonup", point);
}

} // namespace ui
