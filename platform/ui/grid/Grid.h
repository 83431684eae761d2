#pragma once
// The grid control: rows and columns of cells, the first rows and columns fixed (headings), each
// cell an object of a pluggable cell type (GridCellClass). The grid keeps the cells' texts, data,
// formats, colours, fonts and states, merged ranges, column widths and row heights (a row of
// height 0 is hidden), the focus cell and the selection. It paints each visible cell through the
// cell's own draw on the recording device context, and runs in-place editing: a character typed
// on the focus cell, F2, or a click on the focus cell starts the cell's edit; when the editor
// reports its end (GvnEndLabelEdit) the grid stores the text in the cell, marks it modified, lets
// the cell end its edit and forwards the notification, from itself, to its own owner.
//
// Nothing scrolls without a screen: cells are laid out from the client area's top-left corner,
// fixed ones first. Virtual mode (cells supplied by the owner) is not offered: the flag stays off.
//
// A grid can be given an image list (which stays its owner's); a cell with an image index draws
// that image of the list at the left of its text.
//
// The mouse selects: a press on a cell focuses it, and moving with the button held selects the
// block of cells from there to the cell under the mouse. With drag and drop enabled, a press on a
// selected cell keeps the selection: moving beyond the drag threshold drags the selected cells'
// text, and a release without moving clicks the cell. The text is the selection's block, a line
// per row ("\r\n" between rows) of its cells' texts separated by tabs, an unselected cell giving
// an empty text. A grid with drag and drop enabled takes such text dropped on an editable cell:
// the rows and cells of the text fill the shown cells from there on (each piece without blanks
// around it), each editable cell taking its piece as its value if its type can (see
// GridCellBase::takeText); a cell that takes a new text is modified, and the owner hears an
// end-of-edit notification for it, as after the user's edit. A drag moves the text unless Control
// is held, which copies it: after a move the source empties the selected cells that the drop
// did not fill.

#include "ui/DragDrop.h"
#include "ui/controls/Control.h"
#include "ui/controls/ImageList.h"
#include "ui/grid/GridCell.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Grid : public Control, private DropTarget {
public:
    static constexpr int kDefaultRowHeight = 20;
    static constexpr int kDefaultColumnWidth = 80;

    explicit Grid(Window* parent = nullptr, int id = 0);
    explicit Grid(Deferred deferred) : Control(deferred) {}
    ~Grid() override;

    // Shape. New rows and columns get cells of the default cell type; cells of fixed rows and
    // columns carry the fixed state.
    bool setRowCount(int rows);
    bool setColumnCount(int columns);
    bool setFixedRowCount(int rows);
    bool setFixedColumnCount(int columns);
    int rowCount() const { return static_cast<int>(m_cells.size()); }
    int columnCount() const { return static_cast<int>(m_columnWidths.size()); }
    int fixedRowCount() const { return m_fixedRows; }
    int fixedColumnCount() const { return m_fixedColumns; }
    // Inserts a row before `before` (-1: at the end) with the heading in its first column; the
    // new row's index, or -1.
    int insertRow(const std::string& heading, int before = -1);
    bool deleteRow(int row);
    void deleteNonFixedRows();
    // The type of the cells made from now on (GridCell unless told another).
    void setDefaultCellType(const GridCellClass& cellClass) { m_defaultClass = &cellClass; }

    bool isValid(int row, int col) const;
    // The cell object, or null outside the grid.
    GridCellBase* getCell(int row, int col) const;
    // Replaces the cell by a new one of the class, which takes over the old one's common
    // attributes; false outside the grid.
    bool setCellType(int row, int col, const GridCellClass& cellClass);

    // Item attributes; the setters give false outside the grid, the getters an empty value.
    bool setItemText(int row, int col, const std::string& text); // also marks the cell modified
    std::string getItemText(int row, int col) const;
    bool setItemData(int row, int col, LParam data);
    LParam getItemData(int row, int col) const;
    bool setItemFormat(int row, int col, unsigned format);
    unsigned getItemFormat(int row, int col) const;
    bool setItemState(int row, int col, unsigned state);
    unsigned getItemState(int row, int col) const;
    bool setItemBkColour(int row, int col, ColorRef color);
    bool setItemFgColour(int row, int col, ColorRef color);
    bool setItemFont(int row, int col, const Font& font);
    // The index of the cell's image in the grid's image list; -1: none.
    bool setItemImage(int row, int col, int image);
    int getItemImage(int row, int col) const;
    bool isItemEditing(int row, int col) const;
    // Whether the cell or, for -1, -1, any cell was changed by the user or setItemText.
    bool isModified(int row = -1, int col = -1) const;
    void setModified(bool modified, int row = -1, int col = -1);

    // Sizes.
    int rowHeight(int row) const;
    bool setRowHeight(int row, int height);
    int columnWidth(int col) const;
    bool setColumnWidth(int col, int width);
    // Fits the column's width (the row's height) to the largest extent of its cells.
    bool autoSizeColumn(int col);
    bool autoSizeRow(int row);
    void autoSize();
    // The cell's rectangle in client coordinates (a merged range's whole rectangle for its
    // top-left cell); false outside the grid or for a hidden cell.
    bool getCellRect(int row, int col, Rect& rect) const;
    // The cell under a client point, or an invalid id.
    CellId getCellFromPt(Point point) const;

    // Merging: the range draws as one cell, its top-left one.
    bool mergeCells(const CellRange& range);
    bool unMergeCells(int row, int col);

    // Focus and selection.
    CellId getFocusCell() const { return m_focus; }
    // Moves the focus to the cell (ending a running edit), selecting it alone; an invalid id
    // removes the focus.
    void setFocusCell(int row, int col);
    bool setSelectedRange(const CellRange& range);
    bool isCellSelected(int row, int col) const;

    // The image list the cells' images come from; null: none. The grid does not own it.
    void setImageList(const ImageList* images);
    const ImageList* imageList() const { return m_images; }

    // Modes.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    bool getVirtualMode() const { return false; }
    // Editable when the grid is, and the cell is neither fixed nor read-only.
    bool isCellEditable(int row, int col) const;

    // Drag and drop of the cells' text, off until enabled.
    void enableDragAndDrop(bool enable);
    // The text a drag of the selected cells offers; empty without a selection.
    std::string selectedText() const;
    // Fills the cells from `at` on with the rows and tab-separated pieces of the text, as a drop
    // there does.
    void pasteText(CellId at, const std::string& text);

    // Starts the cell's edit as the key says (VkLButton for a click at the point); false when the
    // cell cannot be edited.
    bool editCell(int row, int col, Point point, unsigned key);
    // Ends a running edit of the focus cell.
    void endEditing();

    // cell R,C (focus the cell); click R,C or click R,C,X,Y (a click in the cell, at its centre or
    // at X,Y from its top-left corner); edit R,C TEXT (a key starts the cell's edit, the editor's
    // text or list entry becomes TEXT, Enter ends it); key NAME; char C (to the editor while one
    // runs, else to the grid).
    bool userAction(const std::string& action, const std::string& value) override;

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;
    // Paints every visible cell through its own draw.
    virtual void paint(DeviceContext& dc);

private:
    using Row = std::vector<std::unique_ptr<GridCellBase>>;

    std::unique_ptr<GridCellBase> makeCell(int row, int col) const;
    // Applies the change to the cell; false outside the grid.
    template <typename Change> bool changeCell(int row, int col, Change change) {
        GridCellBase* cell = getCell(row, col);
        if (cell)
            change(*cell);
        return cell != nullptr;
    }
    void refreshFixedStates();
    // What a press of the left button began, kept while the button is held.
    enum class MouseMode { None, SelectCells, PrepareDrag };
    struct Press {
        MouseMode mode = MouseMode::None;
        Point point;
        CellId cell;
        bool onFocusCell = false;
    };

    void onLButtonDown(Point point);
    void onMouseMove(Point point, unsigned keys);
    void onLButtonUp();
    // The click on the cell: it takes the focus and the click, and a click on the cell that had
    // the focus starts its edit.
    void clickCell(CellId cell, Point point, bool hadFocus);
    // Drags the selected cells' text; after a move the selected cells left are emptied.
    void beginDrag();
    // Gives the editable cell the text as the user's edit would.
    void giveText(int row, int col, const std::string& text);
    DropEffect dragOver(const DataSource& data, unsigned allowedEffects, unsigned keys, Point point) override;
    bool drop(const DataSource& data, DropEffect effect, Point point) override;
    void onKeyDown(unsigned key);
    void onEndInPlaceEdit(const GridDispInfo& info);
    void invalidateCell(int row, int col);
    // The window the user's keys go to: the running editor, else the grid.
    Window* keyTarget();
    bool parseCell(const std::string& text, CellId& cell, std::vector<int>* extra = nullptr) const;

    std::vector<Row> m_cells;
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    const GridCellClass* m_defaultClass = &GridCell::thisClass();
    CellId m_focus;
    bool m_editable = true;
    const ImageList* m_images = nullptr;
    bool m_dragAndDrop = false;
    Press m_press;
};

} // namespace ui
