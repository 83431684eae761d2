#pragma once
// A tree list: a list in report view whose rows are the items of a tree. It is a tree control
// (items under parents, expanded and collapsed, one selected, the user's expand and collapse told
// as TvnItemExpanded) with columns: each item carries, beside its label (column 0) and item data,
// the texts of the further columns, an image of the control's image list, and per column the
// editor the user edits the cell with (none, an in-place text box, an in-place drop-down list of
// the column's entries).
//
// Layout: the rows showing, top to bottom, kTreeItemHeight pixels each; the columns left to right,
// as wide as they were made. Column 0 holds the item's indent and button (kTreeIndent per level, as
// in the tree control), then its image (as wide as the image list's images) and its label.
//
// What the user does: a click on a cell (not on the button, which expands or collapses) selects
// its row, makes its column the focus column and calls onCellClick, which tells the owner NmClick
// with a TreeListNotify and opens the cell's editor; a click beside the cells only tells the owner
// (column -1). Double- and right-clicks are the tree control's. Enter, with a row selected and the focus
// column edited with a list, opens that list. An editor opens as the child kInPlaceControlId over
// the cell; it ends on Enter or Tab, on Escape (cancelled), or when it loses the focus, and then
// onEndLabelEdit tells the owner LvnEndLabelEdit with a TreeListEditNotify: unless the edit was
// cancelled or the owner answers nonzero (it refuses the text), the cell takes the new text.
//
// The scripted user's actions, beside the tree control's (`select TEXT`, `expand TEXT`,
// `collapse TEXT`, `dblclk TEXT`, `rclick TEXT`, keys and mouse): `click R,C` clicks the cell of
// row R (from 0, among the rows showing) and column C; `edit R,C TEXT` clicks the cell, makes TEXT
// the editor's value (typed into the box, or the list's entry of that text) and presses Enter; an
// edit of a cell that opens no editor is refused.

#include "ui/controls/TreeControl.h"
#include "ui/dc/DeviceContext.h"

#include <map>
#include <string>
#include <vector>

namespace ui {

class ImageList;

// How the user edits a cell. The numbers are those the host's tree-list kit gives its control
// types, so a caller's stored types map over unchanged.
enum class CellEditor : int {
    Text = 0, // an in-place text box
    List = 1, // an in-place drop-down list of the column's entries
    None = 5, // not edited
};

// An item's contents, handed in when it is inserted and read back whole.
struct TreeListItem {
    std::string label;                 // column 0
    std::vector<std::string> subItems; // columns 1 onward
    int image = -1;                    // in the control's image list; -1: none
    // Per column; a column without an editor is not edited.
    std::map<int, CellEditor> editors;
    // The entries of the columns edited with a list.
    std::map<int, std::vector<std::string>> listEntries;
    ItemData data = 0;

    // The text of a column (0: the label); empty past the sub-items.
    std::string text(int column) const;
    void setText(int column, std::string text);
    CellEditor editor(int column) const;
};

// The list style that lets the user edit labels (column 0) in place; without it column 0 opens no
// editor whatever the item's editor says.
inline constexpr unsigned LvsEditLabels = 0x0200;

// The end of an in-place edit.
inline constexpr int LvnEndLabelEdit = -106;

// A click on a cell (NmClick).
struct TreeListNotify {
    NotifyHeader header;
    TreeItem item = 0;
    int row = -1; // among the rows showing
    int column = -1;
};

// The end of an in-place edit (LvnEndLabelEdit); the owner answers nonzero to refuse the text.
struct TreeListEditNotify {
    NotifyHeader header;
    TreeItem item = 0;
    int row = -1;
    int column = -1;
    std::string text;
    bool cancelled = false; // ended by Escape: the text is not taken whatever the answer
};

// What an item looks like while it is dragged: a bitmap as wide as column 0 and as high as a row,
// filled with the window colour, with the item's image at its left and its label after it; white
// is transparent.
struct DragImage {
    Bitmap bitmap;
    ColorRef maskColor = rgb(255, 255, 255);
};

class TreeList : public TreeControl {
public:
    explicit TreeList(Window* parent = nullptr, int id = 0,
                      unsigned style = WsChild | WsVisible | WsTabStop | TvsHasButtons);
    explicit TreeList(Deferred deferred) : TreeControl(deferred) {}

    // Appends a column (or inserts it before `index`); its index. Columns are made before the rows
    // that fill them.
    int insertColumn(int index, std::string heading, int width);
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    std::string columnHeading(int column) const;
    int columnWidth(int column) const;

    unsigned extendedStyle() const { return m_extendedStyle; }
    void setExtendedStyle(unsigned style) { m_extendedStyle = style; }

    // The images of the rows (not owned; null: none).
    void setImageList(const ImageList* images) { m_images = images; }
    const ImageList* imageList() const { return m_images; }

    // Inserts an item with its contents under `parent` after `after`, as TreeControl::insertItem.
    TreeItem insertItem(TreeListItem contents, TreeItem parent = kTreeRoot, TreeItem after = kTreeLast);
    using TreeControl::insertItem;
    // The item's contents (label and data as the tree holds them); empty for an item not there.
    TreeListItem item(TreeItem item) const;
    bool setItem(TreeItem item, TreeListItem contents);
    std::string cellText(TreeItem item, int column) const;
    bool setCellText(TreeItem item, int column, std::string text);

    // The item of a row showing (from 0), or 0; and the row of an item, or -1 when it does not show.
    TreeItem itemAtRow(int row) const;
    int rowOf(TreeItem item) const;
    // The cell's rectangle in client coordinates (column 0 from the label's image); false when the
    // item does not show or there is no such column.
    bool cellRect(TreeItem item, int column, Rect& rect) const;
    // The column at the client x, or -1.
    int columnAt(int x) const;

    // The column the user last clicked.
    int focusColumn() const { return m_focusColumn; }
    // The open in-place editor, or null.
    Window* editor() const;
    // Opens the cell's editor; false when the cell is not edited (column 0 also without
    // LvsEditLabels) or the item does not show.
    bool editCell(TreeItem item, int column);

    DragImage createDragImage(TreeItem item) const;

    bool userAction(const std::string& action, const std::string& value) override;

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;
    void itemRemoved(TreeItem item) override;
    // The user clicked the cell: tells the owner NmClick, then opens the cell's editor.
    virtual void onCellClick(TreeItem item, int column);
    // An edit ended: tells the owner and takes the text unless it was cancelled or refused; true
    // when the cell took it.
    virtual bool onEndLabelEdit(TreeListEditNotify& edit);

private:
    struct Column {
        std::string heading;
        int width = 0;
    };
    int imageWidth(TreeItem item) const;
    // A left click at the point: on a button, the item expands or collapses; on a cell, the cell's
    // click; elsewhere the owner hears it.
    void clickAt(Point point);
    // The in-place editor reported its end.
    void editorEnded(LParam lParam);

    std::vector<Column> m_columns;
    // What each item has beyond the tree's label and data (those two are not kept here).
    std::map<TreeItem, TreeListItem> m_cells;
    unsigned m_extendedStyle = 0;
    const ImageList* m_images = nullptr;
    int m_focusColumn = 0;
    TreeItem m_editedItem = 0;
};

} // namespace ui
