/*
 * Implements the grid control as a table of cell objects made from a pluggable cell class, kept
 * row by row beside per-row heights and per-column widths. The first m_fixedRows rows and
 * m_fixedColumns columns carry the fixed state bits. Every shape change first ends a running edit,
 * then keeps the fixed counts, those state bits and the focus cell in step with the new shape.
 * Geometry comes from summing widths and heights from the top-left corner; getCellRect,
 * getCellFromPt, invalidation and painting all share it. Presses, keys and characters move the
 * focus and selection and start the focus cell's edit, and a child editor's end-of-edit
 * notification writes the text back.
 */
#include "ui/grid/Grid.h"

#include "ui/MessageQueue.h"
#include "ui/dc/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace ui {

namespace {

// The bits that makeCell and refreshFixedStates derive from a cell's position; refreshFixedStates
// clears only these, keeping selected, focused and modified bits.
constexpr unsigned kFixedStates = GvisFixed | GvisFixedRow | GvisFixedCol;

} // namespace

Grid::Grid(Window* parent, int id) : Control(parent, id) {}

Grid::~Grid() {
    // Editors are children of the grid and report to it while they close: close them while the
    // cells they edit still exist.
    destroyWindow();
}

// The new cell gets the default class, a pointer back to the grid and only the fixed bits its
// position earns. With one fixed row and column, (0,3) gets GvisFixed|GvisFixedRow, while (0,0)
// gets all three bits. The const_cast is needed because makeCell is const but the cell keeps a
// non-const grid.
std::unique_ptr<GridCellBase> Grid::makeCell(int row, int col) const {
    std::unique_ptr<GridCellBase> cell = m_defaultClass->create();
    cell->setGrid(const_cast<Grid*>(this));
    unsigned state = 0;
    if (row < m_fixedRows)
        state |= GvisFixed | GvisFixedRow;
    if (col < m_fixedColumns)
        state |= GvisFixed | GvisFixedCol;
    cell->setState(state);
    return cell;
}

// Runs over every cell after the fixed counts change or rows shift, since a cell's fixed bits
// depend on its current index.
void Grid::refreshFixedStates() {
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col) {
            GridCellBase& cell = *m_cells[row][col];
            unsigned state = cell.state() & ~kFixedStates;
            if (row < m_fixedRows)
                state |= GvisFixed | GvisFixedRow;
            if (col < m_fixedColumns)
                state |= GvisFixed | GvisFixedCol;
            cell.setState(state);
        }
}

// A negative count is refused. The edit ends first because shrinking may destroy the cell being
// edited. New rows get a cell for each current column and the default height; shrinking drops rows
// from the bottom, clamps the fixed count and drops a focus whose row is gone.
bool Grid::setRowCount(int rows) {
    if (rows < 0)
        return false;
    endEditing();
    const int old = rowCount();
    m_cells.resize(rows);
    m_rowHeights.resize(rows, kDefaultRowHeight);
    for (int row = old; row < rows; ++row)
        for (int col = 0; col < columnCount(); ++col)
            m_cells[row].push_back(makeCell(row, col));
    m_fixedRows = std::min(m_fixedRows, rows);
    if (m_focus.row >= rows)
        m_focus = {};
    invalidate();
    return true;
}

// m_columnWidths defines columnCount, so it is resized first. Each existing row is then cut or
// grown, with new slots filled by fresh cells. With no rows only the widths change, and rows made
// later get cells for every column.
bool Grid::setColumnCount(int columns) {
    if (columns < 0)
        return false;
    endEditing();
    const int old = columnCount();
    m_columnWidths.resize(columns, kDefaultColumnWidth);
    for (int row = 0; row < rowCount(); ++row) {
        m_cells[row].resize(columns);
        for (int col = old; col < columns; ++col)
            m_cells[row][col] = makeCell(row, col);
    }
    m_fixedColumns = std::min(m_fixedColumns, columns);
    if (m_focus.col >= columns)
        m_focus = {};
    invalidate();
    return true;
}

// Grows the grid when needed, so the fixed count never exceeds the row count. For example, 3 rows
// with setFixedRowCount(5) become 5 rows, all fixed. A smaller count only unfixes rows and never
// deletes them.
bool Grid::setFixedRowCount(int rows) {
    if (rows < 0)
        return false;
    if (rows > rowCount())
        setRowCount(rows);
    m_fixedRows = rows;
    refreshFixedStates();
    return true;
}

bool Grid::setFixedColumnCount(int columns) {
    if (columns < 0)
        return false;
    if (columns > columnCount())
        setColumnCount(columns);
    m_fixedColumns = columns;
    refreshFixedStates();
    return true;
}

// -1 and rowCount both append. Cells are made for the target index, and refreshFixedStates then
// restamps the rows pushed down. Inserting inside the fixed band grows it: with 1 fixed row,
// inserting before 0 makes 2 fixed rows. A focus at or below the new row moves down with its cell.
// The heading is set with setText, so it does not mark the row modified.
int Grid::insertRow(const std::string& heading, int before) {
    if (before < -1 || before > rowCount())
        return -1;
    endEditing();
    const int row = before == -1 ? rowCount() : before;
    Row cells;
    for (int col = 0; col < columnCount(); ++col)
        cells.push_back(makeCell(row, col));
    m_cells.insert(m_cells.begin() + row, std::move(cells));
    m_rowHeights.insert(m_rowHeights.begin() + row, kDefaultRowHeight);
    if (row < m_fixedRows)
        ++m_fixedRows;
    refreshFixedStates();
    if (m_focus.isValid() && m_focus.row >= row)
        ++m_focus.row;
    if (columnCount() > 0)
        m_cells[row][0]->setText(heading);
    invalidate();
    return row;
}

// The mirror of insertRow: deleting a fixed row shrinks the fixed band, the focus is dropped if it
// was on the row, and it moves up one if it was below.
bool Grid::deleteRow(int row) {
    if (row < 0 || row >= rowCount())
        return false;
    endEditing();
    m_cells.erase(m_cells.begin() + row);
    m_rowHeights.erase(m_rowHeights.begin() + row);
    if (row < m_fixedRows)
        --m_fixedRows;
    refreshFixedStates();
    if (m_focus.row == row)
        m_focus = {};
    else if (m_focus.row > row)
        --m_focus.row;
    invalidate();
    return true;
}

// Deletes from the bottom through deleteRow, so the edit, fixed states and focus are kept for each
// row removed.
void Grid::deleteNonFixedRows() {
    while (rowCount() > m_fixedRows)
        deleteRow(rowCount() - 1);
}

bool Grid::isValid(int row, int col) const {
    return row >= 0 && row < rowCount() && col >= 0 && col < columnCount();
}

GridCellBase* Grid::getCell(int row, int col) const {
    return isValid(row, col) ? m_cells[row][col].get() : nullptr;
}

// The new cell copies the old cell's common attributes before replacing it; the old cell is
// destroyed when its unique_ptr is overwritten.
bool Grid::setCellType(int row, int col, const GridCellClass& cellClass) {
    if (!isValid(row, col))
        return false;
    std::unique_ptr<GridCellBase> cell = cellClass.create();
    cell->copyCommonAttributes(*m_cells[row][col]);
    cell->setGrid(this);
    m_cells[row][col] = std::move(cell);
    invalidateCell(row, col);
    return true;
}

// Unlike the other item setters, this one sets GvisModified and repaints the cell.
bool Grid::setItemText(int row, int col, const std::string& text) {
    GridCellBase* cell = getCell(row, col);
    if (!cell)
        return false;
    cell->setText(text);
    cell->setState(cell->state() | GvisModified);
    invalidateCell(row, col);
    return true;
}

std::string Grid::getItemText(int row, int col) const {
    const GridCellBase* cell = getCell(row, col);
    return cell ? cell->text() : std::string();
}

// changeCell applies the change without repainting, so data, format, state, colour and font
// setters leave painting to a later invalidate.
bool Grid::setItemData(int row, int col, LParam data) {
    return changeCell(row, col, [&](GridCellBase& cell) { cell.setData(data); });
}

LParam Grid::getItemData(int row, int col) const {
    const GridCellBase* cell = getCell(row, col);
    return cell ? cell->data() : 0;
}

bool Grid::setItemFormat(int row, int col, unsigned format) {
    return changeCell(row, col, [&](GridCellBase& cell) { cell.setFormat(format); });
}

unsigned Grid::getItemFormat(int row, int col) const {
    const GridCellBase* cell = getCell(row, col);
    return cell ? cell->format() : 0;
}

bool Grid::setItemImage(int row, int col, int image) {
    if (!changeCell(row, col, [&](GridCellBase& cell) { cell.setImage(image); }))
        return false;
    invalidateCell(row, col);
    return true;
}

int Grid::getItemImage(int row, int col) const {
    const GridCellBase* cell = getCell(row, col);
    return cell ? cell->image() : -1;
}

void Grid::setImageList(const ImageList* images) {
    m_images = images;
    invalidate();
}

bool Grid::setItemState(int row, int col, unsigned state) {
    return changeCell(row, col, [&](GridCellBase& cell) { cell.setState(state); });
}

unsigned Grid::getItemState(int row, int col) const {
    const GridCellBase* cell = getCell(row, col);
    return cell ? cell->state() : 0;
}

bool Grid::setItemBkColour(int row, int col, ColorRef color) {
    return changeCell(row, col, [&](GridCellBase& cell) { cell.setBackColor(color); });
}

bool Grid::setItemFgColour(int row, int col, ColorRef color) {
    return changeCell(row, col, [&](GridCellBase& cell) { cell.setTextColor(color); });
}

bool Grid::setItemFont(int row, int col, const Font& font) {
    return changeCell(row, col, [&](GridCellBase& cell) { cell.setFont(font); });
}

bool Grid::isItemEditing(int row, int col) const {
    const GridCellBase* cell = getCell(row, col);
    return cell && cell->isEditing();
}

// Any non-negative coordinate asks about one cell. (2,-1) goes to getItemState outside the grid,
// which gives 0, so the answer is false. Only (-1,-1) scans every cell.
bool Grid::isModified(int row, int col) const {
    if (row >= 0 || col >= 0)
        return (getItemState(row, col) & GvisModified) != 0;
    for (const Row& cells : m_cells)
        for (const auto& cell : cells)
            if (cell->state() & GvisModified)
                return true;
    return false;
}

// A negative row or column matches every row or column: (-1,3) sets or clears the bit on all of
// column 3, (2,-1) on all of row 2, and the defaults on every cell. Nothing is repainted.
void Grid::setModified(bool modified, int row, int col) {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            if ((row >= 0 && r != row) || (col >= 0 && c != col))
                continue;
            GridCellBase& cell = *m_cells[r][c];
            cell.setState(modified ? cell.state() | GvisModified : cell.state() & ~GvisModified);
        }
}

int Grid::rowHeight(int row) const {
    return row >= 0 && row < rowCount() ? m_rowHeights[row] : 0;
}

// A height of 0 is allowed and hides the row: getCellRect refuses its cells, getCellFromPt never
// lands on it and the arrow keys pass over it.
bool Grid::setRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount() || height < 0)
        return false;
    m_rowHeights[row] = height;
    invalidate();
    return true;
}

int Grid::columnWidth(int col) const {
    return col >= 0 && col < columnCount() ? m_columnWidths[col] : 0;
}

bool Grid::setColumnWidth(int col, int width) {
    if (col < 0 || col >= columnCount() || width < 0)
        return false;
    m_columnWidths[col] = width;
    invalidate();
    return true;
}

// Measures each cell with a fresh device context holding the grid's font and keeps the widest
// extent. A column in a grid with no rows gets width 0, which hides it.
bool Grid::autoSizeColumn(int col) {
    if (col < 0 || col >= columnCount())
        return false;
    DeviceContext dc;
    dc.selectFont(font());
    int width = 0;
    for (int row = 0; row < rowCount(); ++row)
        width = std::max(width, m_cells[row][col]->getCellExtent(dc).width);
    return setColumnWidth(col, width);
}

bool Grid::autoSizeRow(int row) {
    if (row < 0 || row >= rowCount())
        return false;
    DeviceContext dc;
    dc.selectFont(font());
    int height = 0;
    for (const auto& cell : m_cells[row])
        height = std::max(height, cell->getCellExtent(dc).height);
    return setRowHeight(row, height);
}

// All columns are sized first, then all rows, each through its own setter.
void Grid::autoSize() {
    for (int col = 0; col < columnCount(); ++col)
        autoSizeColumn(col);
    for (int row = 0; row < rowCount(); ++row)
        autoSizeRow(row);
}

// Only the cell's own row and column are checked for being hidden. A top-left cell with a merge
// range spans it. For widths {80,80,80}, heights {20,20} and a merge of rows 0-1, columns 1-2,
// cell (0,1) gives left 80, top 0, width 160 and height 40. Covered cells have no range and keep
// their own size.
bool Grid::getCellRect(int row, int col, Rect& rect) const {
    if (!isValid(row, col) || m_rowHeights[row] == 0 || m_columnWidths[col] == 0)
        return false;
    CellRange span{row, col, row, col};
    if (m_cells[row][col]->mergeRange().isValid())
        span = m_cells[row][col]->mergeRange();
    const int left = std::accumulate(m_columnWidths.begin(), m_columnWidths.begin() + span.minCol, 0);
    const int top = std::accumulate(m_rowHeights.begin(), m_rowHeights.begin() + span.minRow, 0);
    const int width =
        std::accumulate(m_columnWidths.begin() + span.minCol, m_columnWidths.begin() + span.maxCol + 1, 0);
    const int height =
        std::accumulate(m_rowHeights.begin() + span.minRow, m_rowHeights.begin() + span.maxRow + 1, 0);
    rect = rectAt(left, top, width, height);
    return true;
}

// Rows and columns are found separately by running sums; a zero-sized row or column can never
// match. With heights {20,20}, y 25 falls in row 1, which covers 20 to 40. A point in a covered
// cell returns the merge's top-left cell.
CellId Grid::getCellFromPt(Point point) const {
    CellId found;
    for (int row = 0, top = 0; row < rowCount(); top += m_rowHeights[row++])
        if (point.y >= top && point.y < top + m_rowHeights[row])
            found.row = row;
    for (int col = 0, left = 0; col < columnCount(); left += m_columnWidths[col++])
        if (point.x >= left && point.x < left + m_columnWidths[col])
            found.col = col;
    if (!found.isValid())
        return {};
    const CellId& owner = m_cells[found.row][found.col]->mergedInto();
    return owner.isValid() ? owner : found;
}

// The maximum corner must lie in the grid, and no cell of the range may already belong to a merge.
// Every cell first points at the top-left one; that cell then has its pointer cleared and holds
// the range instead, so only covered cells carry mergedInto.
bool Grid::mergeCells(const CellRange& range) {
    if (!range.isValid() || !isValid(range.maxRow, range.maxCol))
        return false;
    for (int row = range.minRow; row <= range.maxRow; ++row)
        for (int col = range.minCol; col <= range.maxCol; ++col)
            if (m_cells[row][col]->mergeRange().isValid() || m_cells[row][col]->mergedInto().isValid())
                return false;
    for (int row = range.minRow; row <= range.maxRow; ++row)
        for (int col = range.minCol; col <= range.maxCol; ++col)
            m_cells[row][col]->setMergedInto({range.minRow, range.minCol});
    m_cells[range.minRow][range.minCol]->setMergedInto({});
    m_cells[range.minRow][range.minCol]->setMergeRange(range);
    invalidate();
    return true;
}

// Works from any cell of a merge: a covered cell finds the range through its top-left cell. The
// whole range is then cleared, and a cell outside any merge gives false.
bool Grid::unMergeCells(int row, int col) {
    GridCellBase* cell = getCell(row, col);
    if (!cell)
        return false;
    const CellRange range = cell->mergedInto().isValid()
                                ? getCell(cell->mergedInto().row, cell->mergedInto().col)->mergeRange()
                                : cell->mergeRange();
    if (!range.isValid())
        return false;
    for (int r = range.minRow; r <= range.maxRow; ++r)
        for (int c = range.minCol; c <= range.maxCol; ++c) {
            m_cells[r][c]->setMergedInto({});
            m_cells[r][c]->setMergeRange({});
        }
    invalidate();
    return true;
}

// An invalid position clears the focus. The same cell returns early without ending its edit.
// Otherwise, the edit ends before the old cell loses its focused bit, and the new focus becomes
// the sole selection.
void Grid::setFocusCell(int row, int col) {
    const CellId cell = isValid(row, col) ? CellId{row, col} : CellId{};
    if (cell == m_focus)
        return;
    endEditing();
    if (GridCellBase* old = getCell(m_focus.row, m_focus.col))
        old->setState(old->state() & ~GvisFocused);
    invalidateCell(m_focus.row, m_focus.col);
    m_focus = cell;
    if (m_focus.isValid()) {
        setSelectedRange({row, col, row, col});
        GridCellBase& focused = *m_cells[row][col];
        focused.setState(focused.state() | GvisFocused);
        invalidateCell(row, col);
    }
}

// Rewrites the selected bit of every cell, so the range replaces the old selection rather than
// adding to it. A valid range reaching past the grid is refused with nothing changed.
bool Grid::setSelectedRange(const CellRange& range) {
    if (range.isValid() && !isValid(range.maxRow, range.maxCol))
        return false;
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col) {
            GridCellBase& cell = *m_cells[row][col];
            const bool selected = range.contains(row, col);
            cell.setState(selected ? cell.state() | GvisSelected : cell.state() & ~GvisSelected);
        }
    invalidate();
    return true;
}

bool Grid::isCellSelected(int row, int col) const {
    return (getItemState(row, col) & GvisSelected) != 0;
}

bool Grid::isCellEditable(int row, int col) const {
    const GridCellBase* cell = getCell(row, col);
    return m_editable && cell && !cell->isFixed() && !cell->isReadOnly();
}

// A hidden cell is refused because it has no rectangle. Focusing first ends any other edit, so
// edits always run on the focus cell, which is the only cell endEditing looks at.
bool Grid::editCell(int row, int col, Point point, unsigned key) {
    if (!isCellEditable(row, col))
        return false;
    Rect rect;
    if (!getCellRect(row, col, rect))
        return false;
    setFocusCell(row, col);
    return m_cells[row][col]->edit(row, col, rect, point, kInPlaceControlId, key);
}

void Grid::endEditing() {
    GridCellBase* cell = getCell(m_focus.row, m_focus.col);
    if (cell && cell->isEditing())
        cell->endEdit();
}

void Grid::invalidateCell(int row, int col) {
    Rect rect;
    if (getCellRect(row, col, rect))
        invalidateRect(rect);
}

// Cells covered by a merge are skipped because their top-left cell paints the whole span. Hidden
// cells and cells starting past the client's right or bottom edge are skipped too.
void Grid::paint(DeviceContext& dc) {
    const Rect client = clientRect();
    dc.fillSolidRect(client, systemColor(ColorWindow));
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col) {
            GridCellBase& cell = *m_cells[row][col];
            Rect rect;
            if (cell.mergedInto().isValid() || !getCellRect(row, col, rect))
                continue;
            if (rect.left >= client.right || rect.top >= client.bottom)
                continue;
            cell.draw(dc, row, col, rect, false);
        }
}

// The grid takes keyboard focus first, and a press outside the cells does nothing more. With drag
// and drop enabled, a press on a selected cell defers its click to the release. Otherwise the
// click happens now. A press that moved the focus to a non-fixed cell then captures the mouse to
// extend the selection. A press on the focus cell edits instead.
void Grid::onLButtonDown(Point point) {
    setFocus();
    const CellId cell = getCellFromPt(point);
    if (!cell.isValid())
        return;
    const bool hadFocus = cell == m_focus;
    if (m_dragAndDrop && isCellSelected(cell.row, cell.col)) {
        // The selection stays while the button is down: a move drags it, a release clicks.
        m_press = {MouseMode::PrepareDrag, point, cell, hadFocus};
        setCapture();
        return;
    }
    clickCell(cell, point, hadFocus);
    if (!hadFocus && !m_cells[cell.row][cell.col]->isFixed()) {
        m_press = {MouseMode::SelectCells, point, cell, false};
        setCapture();
    }
}

// The point becomes cell-relative: rect left 80, top 20 and a point (95,27) give (15,7). Only a
// cell that already had the focus starts its edit, so the first click focuses and the second
// edits.
void Grid::clickCell(CellId cell, Point point, bool hadFocus) {
    setFocusCell(cell.row, cell.col);
    Rect rect;
    getCellRect(cell.row, cell.col, rect);
    m_cells[cell.row][cell.col]->onClick({point.x - rect.left, point.y - rect.top});
    if (hadFocus)
        editCell(cell.row, cell.col, point, VkLButton);
}

// A move without the left button held ends the press as a release would. A pending drag starts
// once either axis passes the system drag threshold. Otherwise the block's near corner is kept out
// of the fixed band. Pressing (3,2) and hovering (0,1) with one fixed row and column selects rows
// 1-3 and columns 1-2.
void Grid::onMouseMove(Point point, unsigned keys) {
    if (m_press.mode == MouseMode::None)
        return;
    // A release the grid never saw ends what the press began.
    if (!(keys & MkLButton)) {
        onLButtonUp();
        return;
    }
    if (m_press.mode == MouseMode::PrepareDrag) {
        if (std::abs(point.x - m_press.point.x) > systemMetric(SmCxDrag) ||
            std::abs(point.y - m_press.point.y) > systemMetric(SmCyDrag))
            beginDrag();
        return;
    }
    const CellId over = getCellFromPt(point);
    if (!over.isValid())
        return;
    const CellId& from = m_press.cell;
    setSelectedRange({std::min(from.row, std::max(over.row, m_fixedRows)),
                      std::min(from.col, std::max(over.col, m_fixedColumns)), std::max(from.row, over.row),
                      std::max(from.col, over.col)});
}

// The press is cleared before anything else runs. A press still waiting to drag never moved far
// enough, so it becomes the deferred click.
void Grid::onLButtonUp() {
    const Press press = std::exchange(m_press, {});
    if (captureWindow() == this)
        releaseCapture();
    if (press.mode == MouseMode::PrepareDrag)
        clickCell(press.cell, press.point, press.onFocusCell);
}

// Without a focus, only an arrow key acts, focusing the first non-fixed cell if one exists. Left
// and up stop at the fixed band, and right and down stop at the last cell. Up and down step over
// zero-height rows, but left and right do not skip hidden columns. F2 edits the focus cell with no
// point; other keys are ignored.
void Grid::onKeyDown(unsigned key) {
    constexpr unsigned kF2 = 0x71;
    if (!m_focus.isValid()) {
        if (rowCount() > m_fixedRows && columnCount() > m_fixedColumns && key >= VkLeft && key <= VkDown)
            setFocusCell(m_fixedRows, m_fixedColumns);
        return;
    }
    CellId next = m_focus;
    switch (key) {
    case VkLeft:
        next.col = std::max(m_fixedColumns, next.col - 1);
        break;
    case VkRight:
        next.col = std::min(columnCount() - 1, next.col + 1);
        break;
    case VkUp:
        next.row = std::max(m_fixedRows, next.row - 1);
        while (next.row > m_fixedRows && m_rowHeights[next.row] == 0)
            --next.row;
        break;
    case VkDown:
        next.row = std::min(rowCount() - 1, next.row + 1);
        while (next.row < rowCount() - 1 && m_rowHeights[next.row] == 0)
            ++next.row;
        break;
    case kF2:
        editCell(m_focus.row, m_focus.col, {-1, -1}, VkLButton);
        return;
    default:
        return;
    }
    setFocusCell(next.row, next.col);
}

// A position outside the grid is ignored. setItemText runs only for a text that came with the
// record and differs from the cell's text, so it alone marks the cell modified. The cell then ends
// its edit and is repainted before the owner hears of it.
void Grid::onEndInPlaceEdit(const GridDispInfo& info) {
    GridCellBase* cell = getCell(info.item.row, info.item.col);
    if (!cell)
        return;
    // Only a changed text marks the cell modified: an edit left with Escape changes nothing.
    if ((info.item.mask & GvifText) && info.item.text != cell->text())
        setItemText(info.item.row, info.item.col, info.item.text);
    cell->onEndEdit();
    invalidateCell(info.item.row, info.item.col);
    GridDispInfo forwarded = info;
    notifyOwner(forwarded.header, GvnEndLabelEdit);
}

LResult Grid::windowProc(unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
    case WmPaint: {
        PaintDC dc(*this);
        paint(dc);
        return 0;
    }
    case WmLButtonDown:
        onLButtonDown(pointFromLParam(lParam));
        return 0;
    case WmMouseMove:
        onMouseMove(pointFromLParam(lParam), static_cast<unsigned>(wParam));
        return 0;
    case WmLButtonUp:
        onLButtonUp();
        return 0;
    // Stops taking drops before the default handling runs.
    case WmDestroy:
        revokeDropTarget(*this);
        return Control::windowProc(message, wParam, lParam);
    case WmKeyDown:
        onKeyDown(static_cast<unsigned>(wParam));
        return 0;
    // Escape and Tab never start an edit; any other character on the focus cell starts one with
    // that character as the key.
    case WmChar:
        if (wParam != VkEscape && wParam != VkTab && m_focus.isValid())
            editCell(m_focus.row, m_focus.col, {-1, -1}, static_cast<unsigned>(wParam));
        return 0;
    // Claims arrows and characters so that a dialog holding the grid passes them here rather than
    // using them for navigation.
    case WmGetDlgCode:
        return DlgcWantAllKeys | DlgcWantArrows | DlgcWantChars;
    case WmNotify: {
        // Only the end of the grid's own in-place editors changes a cell.
        const auto* info = fromLParam<GridDispInfo>(lParam);
        // The sender must be a child of the grid, so a record naming the grid itself, or no
        // sender, is ignored.
        if (info && info->header.code == GvnEndLabelEdit && info->header.from != this && info->header.from &&
            info->header.from->parent() == this)
            onEndInPlaceEdit(*info);
        return 0;
    }
    default:
        return Control::windowProc(message, wParam, lParam);
    }
}

} // namespace ui
