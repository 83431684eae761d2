// The grid's drag and drop of cells' text: the text a drag of the selection offers, the drop
// target that fills cells from the cell dropped on, and the move that empties what was dragged.

#include "ui/grid/Grid.h"

#include <algorithm>
#include <string_view>

namespace ui {

namespace {

// The text without the blanks around it.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The pieces of the text between the separators.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// The lines of the text, without their line ends; a line end at the very end starts no line.
std::vector<std::string_view> lines(std::string_view text) {
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    std::vector<std::string_view> found = split(text, '\n');
    for (std::string_view& line : found)
        if (line.ends_with('\r'))
            line.remove_suffix(1);
    return found;
}

} // namespace

void Grid::enableDragAndDrop(bool enable) {
    m_dragAndDrop = enable;
    if (enable)
        registerDropTarget(*this, *this);
    else
        revokeDropTarget(*this);
}

std::string Grid::selectedText() const {
    CellRange box;
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col) {
            if (!isCellSelected(row, col))
                continue;
            box = box.isValid() ? CellRange{std::min(box.minRow, row), std::min(box.minCol, col),
                                            std::max(box.maxRow, row), std::max(box.maxCol, col)}
                                : CellRange{row, col, row, col};
        }
    std::string text;
    for (int row = box.minRow; box.isValid() && row <= box.maxRow; ++row) {
        text += row == box.minRow ? "" : "\r\n";
        for (int col = box.minCol; col <= box.maxCol; ++col)
            text += (col == box.minCol ? "" : "\t") + (isCellSelected(row, col) ? getItemText(row, col) : "");
    }
    return text;
}

void Grid::pasteText(CellId at, const std::string& text) {
    int row = at.row;
    for (std::string_view line : lines(text)) {
        // Hidden rows and columns are passed over: the user fills what shows.
        while (row < rowCount() && rowHeight(row) == 0)
            ++row;
        int col = at.col;
        for (std::string_view piece : split(line, '\t')) {
            while (col < columnCount() && columnWidth(col) == 0)
                ++col;
            giveText(row, col, trimmed(piece));
            // The cells the drop lands on are no longer part of what a move empties.
            setItemState(row, col, getItemState(row, col) & ~GvisSelected);
            ++col;
        }
        ++row;
    }
    invalidate();
}

void Grid::giveText(int row, int col, const std::string& text) {
    GridCellBase* cell = getCell(row, col);
    if (!isCellEditable(row, col))
        return;
    const std::string old = cell->text();
    if (!cell->takeText(text) || cell->text() == old)
        return;
    cell->setState(cell->state() | GvisModified);
    invalidateCell(row, col);
    GridDispInfo info = endEditInfo(row, col, GvifText, cell->text(), 0);
    notifyOwner(info.header, GvnEndLabelEdit);
}

void Grid::beginDrag() {
    m_press = {};
    endEditing();
    DataSource source;
    source.cacheText(CfText, selectedText());
    if (source.doDragDrop(DropEffectCopy | DropEffectMove) != DropEffectMove)
        return;
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            if (isCellSelected(row, col))
                giveText(row, col, {});
}

DropEffect Grid::dragOver(const DataSource& data, unsigned allowedEffects, unsigned keys, Point point) {
    const CellId cell = getCellFromPt(point);
    if (!m_dragAndDrop || !data.data().contains(CfText) || !isCellEditable(cell.row, cell.col))
        return DropEffectNone;
    const bool copy = (keys & MkControl) || !(allowedEffects & DropEffectMove);
    if (copy)
        return (allowedEffects & DropEffectCopy) ? DropEffectCopy : DropEffectNone;
    return DropEffectMove;
}

bool Grid::drop(const DataSource& data, DropEffect, Point point) {
    const CellId cell = getCellFromPt(point);
    const auto text = data.data().find(CfText);
    if (!m_dragAndDrop || text == data.data().end() || !isCellEditable(cell.row, cell.col))
        return false;
    pasteText(cell, text->second);
    return true;
}

} // namespace ui
