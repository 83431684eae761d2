/*
 * Writes a text listing of a window and its descendants for the command line, and finds controls
 * by id or by the choices they offer. Each window is turned into a ControlView by the first entry
 * of views() whose type it has, with a plain window and its text as the fallback. controlListing
 * then writes one line of id, kind, quoted text, states, disabled, hidden and place, then the
 * view's rows one level deeper, then the children after those rows. Children are walked oldest
 * first, and printListing wraps a listing between a heading line and an end line.
 */
#include "ui/dialog/ControlListing.h"

#include "os/QuotedText.h"
#include "shared/CommandLine.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckListCombo.h"
#include "ui/controls/ColorComboBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListControl.h"
#include "ui/controls/ProgressControl.h"
#include "ui/controls/Static.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/TreeList.h"
#include "ui/dialog/Dialog.h"
#include "ui/frame/PaletteSet.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridCell.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace ui {

namespace {

// What one control shows: its kind, its text (none where the kind has no text of its own), its
// states, and its rows.
struct ControlView {
    std::string kind;
    // An empty optional means the kind shows no text of its own, which is not the same as empty
    // text: the listing then writes no quoted text at all.
    std::optional<std::string> text;
    // Each state is appended to the window's line after a comma.
    std::vector<std::string> states;
    // Each row is written on its own line, indented one level below the window.
    std::vector<std::string> rows;
};

using QuotedTexts = std::vector<std::string>;

// Puts the separator only between texts, so a, b and c joined with " | " give a | b | c.
std::string joined(const QuotedTexts& texts, const std::string& separator) {
    std::string line;
    for (const std::string& text : texts)
        line += (line.empty() ? "" : separator) + text;
    return line;
}

std::string entryRow(int index, const std::string& text, bool selected) {
    // Shared by combo boxes, check-list combos and list boxes; index 2 when selected gives "entry
    // 2: ", then the quoted text, then " selected".
    return "entry " + std::to_string(index) + ": " + os::quotedText(text) + (selected ? " selected" : "");
}

// A view for the windows of type T, filled by `fill`; nothing for a window of another type.
template <typename T>
std::function<bool(const Window&, ControlView&)> viewOf(void (*fill)(const T&, ControlView&)) {
    // The lambda returns whether the window has type T, so views() can stop at the first match;
    // dynamic_cast also matches windows of types derived from T.
    return [fill](const Window& window, ControlView& view) {
        const auto* control = dynamic_cast<const T*>(&window);
        if (control)
            fill(*control, view);
        return control != nullptr;
    };
}

void gridView(const Grid& grid, ControlView& view) {
    view.kind = "grid";
    // One state line holds the grid's counts, such as "3 rows, 2 columns, 1 fixed rows, 0 fixed
    // columns".
    view.states.push_back(std::to_string(grid.rowCount()) + " rows, " + std::to_string(grid.columnCount()) +
                          " columns, " + std::to_string(grid.fixedRowCount()) + " fixed rows, " +
                          std::to_string(grid.fixedColumnCount()) + " fixed columns");
    for (int row = 0; row < grid.rowCount(); ++row) {
        QuotedTexts cells;
        for (int col = 0; col < grid.columnCount(); ++col) {
            // A cell may be absent, and then only its text is shown, without a state.
            const GridCellBase* cell = grid.getCell(row, col);
            const std::string state = cell ? cell->shownState() : std::string{};
            cells.push_back(os::quotedText(grid.getItemText(row, col)) + (state.empty() ? "" : " " + state));
        }
        // A row of zero height is listed with " hidden" after its cells.
        view.rows.push_back("row " + std::to_string(row) + ": " + joined(cells, " | ") +
                            (grid.rowHeight(row) == 0 ? " hidden" : ""));
    }
    const CellId focus = grid.getFocusCell();
    // The focus cell is listed only when it lies inside the grid, so a grid with no valid focus
    // cell gets no focus state.
    if (grid.isValid(focus.row, focus.col))
        view.states.push_back("focus cell " + std::to_string(focus.row) + "," + std::to_string(focus.col));
}

// Visits the tree's items from `first` on in display order, hidden ones included, with their level.
void visitTree(const TreeControl& tree, TreeItem first, int level,
               const std::function<void(TreeItem, int)>& visit) {
    // Item 0 ends a sibling chain; each item is visited before its children, which are one level
    // deeper, and before its next sibling.
    for (TreeItem item = first; item != 0; item = tree.nextSiblingItem(item)) {
        visit(item, level);
        visitTree(tree, tree.childItem(item), level + 1, visit);
    }
}

// The tree's items in display order, each indented by its level.
void addTreeRows(const TreeControl& tree, ControlView& view,
                 const std::function<std::string(TreeItem)>& cells) {
    visitTree(tree, tree.rootItem(), 0, [&](TreeItem item, int level) {
        // Two spaces per level, so a grandchild of a root item starts with four spaces.
        std::string row = std::string(static_cast<std::size_t>(level) * 2, ' ') + "item " + cells(item);
        // Check marks appear only when the tree has check boxes.
        if (tree.style() & TvsCheckBoxes)
            row += tree.getCheck(item) ? " checked" : " unchecked";
        if (tree.selectedItem() == item)
            row += " selected";
        // Only items with children say whether they are expanded or collapsed.
        if (tree.itemHasChildren(item))
            row += (tree.itemState(item) & TvisExpanded) ? " expanded" : " collapsed";
        view.rows.push_back(std::move(row));
    });
}

// The row naming the columns of a list with headings.
template <typename List> std::string headingsRow(const List& list) {
    // Used as the first row of list controls and tree lists, before their items.
    QuotedTexts headings;
    for (int col = 0; col < list.columnCount(); ++col)
        headings.push_back(os::quotedText(list.columnHeading(col)));
    return "columns: " + joined(headings, " | ");
}

void treeView(const TreeControl& tree, ControlView& view) {
    view.kind = "tree";
    addTreeRows(tree, view, [&tree](TreeItem item) { return os::quotedText(tree.itemText(item)); });
}

void treeListView(const TreeList& list, ControlView& view) {
    view.kind = "tree list";
    view.rows.push_back(headingsRow(list));
    addTreeRows(list, view, [&list](TreeItem item) {
        QuotedTexts cells{os::quotedText(list.itemText(item))};
        // Column 0 is the item's own text, so the other columns start at 1.
        for (int col = 1; col < list.columnCount(); ++col)
            cells.push_back(os::quotedText(list.cellText(item, col)));
        return joined(cells, " | ");
    });
}

void listControlView(const ListControl& list, ControlView& view) {
    view.kind = "list control";
    view.rows.push_back(headingsRow(list));
    for (int item = 0; item < list.itemCount(); ++item) {
        QuotedTexts cells;
        // At least one column is listed, so a list without columns still shows each item's first
        // text.
        for (int col = 0; col < std::max(1, list.columnCount()); ++col)
            cells.push_back(os::quotedText(list.itemText(item, col)));
        std::string row = "row " + std::to_string(item) + ": " + joined(cells, " | ");
        // Check marks appear only with the check-box extended style.
        if (list.extendedStyle() & LvsExCheckBoxes)
            row += list.getCheck(item) ? " checked" : " unchecked";
        view.rows.push_back(row + (list.isSelected(item) ? " selected" : ""));
    }
}

void comboEntries(const ComboBox& combo, ControlView& view) {
    for (int i = 0; i < combo.count(); ++i)
        view.rows.push_back(entryRow(i, combo.itemText(i), i == combo.curSel()));
}

void comboView(const ComboBox& combo, ControlView& view) {
    // The kind tells an editable combo apart from a drop-down list.
    view.kind = combo.isEditable() ? "combo box" : "drop-down list";
    // An editable combo shows what was typed, a drop-down list its entry.
    view.text = combo.isEditable() ? combo.text() : combo.itemText(combo.curSel());
    comboEntries(combo, view);
}

void checkListComboView(const CheckListCombo& combo, ControlView& view) {
    view.kind = "check-list combo";
    view.text = combo.text();
    // Entries here are never marked selected; each one carries its check state instead.
    for (int i = 0; i < combo.count(); ++i)
        view.rows.push_back(entryRow(i, combo.itemText(i), false) +
                            (combo.getCheck(i) ? " checked" : " unchecked"));
}

void colorComboView(const ColorComboBox& combo, ControlView& view) {
    view.kind = "colour combo";
    view.text = combo.itemText(combo.curSel());
    // The current colour is listed as the decimal value of its ColorRef.
    view.states.push_back("colour " + std::to_string(combo.currentColor()));
    comboEntries(combo, view);
}

void listBoxView(const ListBox& list, ControlView& view) {
    view.kind = "list box";
    for (int i = 0; i < list.count(); ++i)
        view.rows.push_back(entryRow(i, list.itemText(i), list.isSelected(i)));
}

void tabView(const TabControl& tabs, ControlView& view) {
    view.kind = "tab control";
    for (int i = 0; i < tabs.itemCount(); ++i)
        view.rows.push_back("tab " + std::to_string(i) + ": " + os::quotedText(tabs.itemText(i)) +
                            (i == tabs.curSel() ? " selected" : ""));
}

void progressView(const ProgressControl& progress, ControlView& view) {
    view.kind = "progress bar";
    view.states.push_back("at " + std::to_string(progress.pos()) + " of " + std::to_string(progress.lower()) +
                          "-" + std::to_string(progress.upper()));
}

void bitmapButtonView(const BitmapButton& button, ControlView& view) {
    view.kind = "bitmap button";
    view.text = button.text();
    // The tooltip state is added only when the button has tooltip text.
    if (!button.tooltipText().empty())
        view.states.push_back("tooltip " + os::quotedText(button.tooltipText()));
}

void buttonView(const Button& button, ControlView& view) {
    view.text = button.text();
    // Push buttons and group boxes carry no check state.
    if (button.isPushButton()) {
        view.kind = button.buttonType() == BsDefPushButton ? "default button" : "button";
        return;
    }
    if (button.buttonType() == BsGroupBox) {
        view.kind = "group box";
        return;
    }
    view.kind = button.isRadioButton() ? "radio button" : "check box";
    static const char* const kStates[] = {"unchecked", "checked", "indeterminate"};
    const int check = button.getCheck();
    // A check value outside 0 to 2 is listed as unchecked.
    view.states.push_back(check >= 0 && check <= 2 ? kStates[check] : "unchecked");
}

void editView(const Edit& edit, ControlView& view) {
    view.kind = "edit";
    view.text = edit.text();
    if (edit.isReadOnly())
        view.states.push_back("read-only");
}

void staticView(const Static& label, ControlView& view) {
    view.kind = "static";
    view.text = label.text();
}

void dialogView(const Dialog& dialog, ControlView& view) {
    view.kind = "dialog";
    view.text = dialog.text();
}

void paletteView(const Palette& palette, ControlView& view) {
    view.kind = "palette";
    view.text = palette.name();
    // A palette is active only when its parent is a palette set whose active palette is this same
    // one; under any other parent the state is never shown.
    if (const auto* set = dynamic_cast<const PaletteSet*>(palette.parent());
        set && set->activePalette() == &palette)
        view.states.push_back("active");
}

void paletteSetView(const PaletteSet& set, ControlView& view) {
    view.kind = "palette set";
    view.text = set.name();
}

// Most derived first: the first view whose type the window has describes it.
const std::vector<std::function<bool(const Window&, ControlView&)>>& views() {
    // The order decides the result: dynamic_cast also matches base types, so TreeList must come
    // before TreeControl and ColorComboBox before ComboBox, or the base view would describe them.
    static const std::vector<std::function<bool(const Window&, ControlView&)>> kViews{
        viewOf<Grid>(gridView),
        viewOf<TreeList>(treeListView),
        viewOf<TreeControl>(treeView),
        viewOf<ListControl>(listControlView),
        viewOf<CheckListCombo>(checkListComboView),
        viewOf<ColorComboBox>(colorComboView),
        viewOf<ComboBox>(comboView),
        viewOf<ListBox>(listBoxView),
        viewOf<TabControl>(tabView),
        viewOf<ProgressControl>(progressView),
        viewOf<BitmapButton>(bitmapButtonView),
        viewOf<Button>(buttonView),
        viewOf<Edit>(editView),
        viewOf<Static>(staticView),
        viewOf<Dialog>(dialogView),
        viewOf<Palette>(paletteView),
        viewOf<PaletteSet>(paletteSetView),
    };
    return kViews;
}

ControlView viewOfWindow(const Window& window) {
    ControlView view;
    for (const auto& describe : views())
        if (describe(window, view))
            return view;
    // When no view matched, the window is listed with the kind "window" and its text.
    view.kind = "window";
    view.text = window.text();
    return view;
}

// Where the window lies in its parent's client area (the screen's for a window without a parent),
// as the dialog's layout gives it: the top-left corner and the size, so that controls of one kind
// and text are told apart by where they stand.
std::string placeOf(const Window& window) {
    // The window rectangle is turned into the parent's client coordinates; a control at screen
    // (110, 220) in a parent whose client area starts at screen (100, 200) is listed at 10,20.
    const Rect rect =
        window.parent() ? window.parent()->screenToClient(window.windowRect()) : window.windowRect();
    return "at " + std::to_string(rect.left) + "," + std::to_string(rect.top) + " size " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

std::string indent(int depth) {
    return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

} // namespace

std::string controlListing(const Window& control, int depth) {
    const ControlView view = viewOfWindow(control);
    // The line starts with the indentation, the id and the kind, such as two spaces then "1001
    // edit" at depth 1; text, states, disabled, hidden and place follow, separated by commas.
    std::string line = indent(depth) + std::to_string(control.id()) + " " + view.kind;
    if (view.text)
        line += " " + os::quotedText(*view.text);
    for (const std::string& state : view.states)
        line += ", " + state;
    if (!control.isEnabled())
        line += ", disabled";
    // Hidden by its own style: a control of a hidden palette shows again with its palette.
    if (!(control.style() & WsVisible))
        line += ", hidden";
    // The place always comes last on the line.
    line += ", " + placeOf(control);
    std::string text = line + "\n";
    for (const std::string& row : view.rows)
        text += indent(depth + 1) + row + "\n";
    // Rows come before the children, and the children are indented one level deeper, as the rows
    // are.
    return text + childrenListing(control, depth + 1);
}

std::string childrenListing(const Window& window, int depth) {
    std::string text;
    // The newest child comes first in the list.
    for (auto child = window.children().rbegin(); child != window.children().rend(); ++child)
        text += controlListing(**child, depth);
    return text;
}

Window* findControl(const Window& inside, int id, bool visibleOnly) {
    // The newest child comes first in the list.
    for (auto child = inside.children().rbegin(); child != inside.children().rend(); ++child) {
        // An invisible child is skipped together with everything under it.
        if (visibleOnly && !(*child)->isVisible())
            continue;
        if ((*child)->id() == id)
            return *child;
        // The search is depth-first, so a match inside an earlier child wins over a later sibling.
        if (Window* found = findControl(**child, id, visibleOnly))
            return found;
    }
    return nullptr;
}

std::optional<std::vector<std::string>> offeredChoices(const Window& control) {
    std::vector<std::string> choices;
    // Item lists, list controls and trees offer their texts, tried in that order.
    if (const auto* list = dynamic_cast<const ItemListControl*>(&control)) {
        for (int i = 0; i < list->count(); ++i)
            choices.push_back(list->itemText(i));
    } else if (const auto* rows = dynamic_cast<const ListControl*>(&control)) {
        for (int i = 0; i < rows->itemCount(); ++i)
            choices.push_back(rows->itemText(i, 0));
    } else if (const auto* tree = dynamic_cast<const TreeControl*>(&control)) {
        // Every tree item is offered in display order, hidden ones included.
        visitTree(*tree, tree->rootItem(), 0,
                  [&](TreeItem item, int) { choices.push_back(tree->itemText(item)); });
    } else {
        // nullopt tells a control that offers no choices apart from one whose list is empty.
        return std::nullopt;
    }
    return choices;
}

void printListing(const std::string& heading, const std::string& kind, const std::string& lines) {
    // Nothing is added after the lines, so the end marker follows directly on the last line's
    // newline, which controlListing's text always ends with.
    shared::CommandLine::instance().print("\n[" + heading + "]\n" + lines + "[end " + kind + "]");
}

} // namespace ui
