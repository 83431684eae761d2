#pragma once
// The grid control's shared vocabulary: cell states, item masks, the end-of-edit notification and
// the block it carries, and the id of in-place editors.

#include "ui/Message.h"
#include "ui/dc/Color.h"

#include <string>

namespace ui {

// A cell's state flags.
enum GridCellState : unsigned {
    GvisFocused = 0x0001,
    GvisSelected = 0x0002,
    GvisReadOnly = 0x0008,
    GvisFixed = 0x0010,
    GvisFixedRow = 0x0020,
    GvisFixedCol = 0x0040,
    GvisModified = 0x0080,
};

// Which members of a GridItem are meaningful.
enum GridItemMask : unsigned {
    GvifText = 0x0001,
    GvifImage = 0x0002,
    GvifParam = 0x0004,
    GvifState = 0x0008,
    GvifBkClr = 0x0010,
    GvifFgClr = 0x0020,
    GvifFormat = 0x0040,
};

// The grid's notification codes (WM_NOTIFY).
enum GridNotification : int {
    GvnBeginLabelEdit = -105,
    GvnEndLabelEdit = -106,
};

// The control id the grid gives the in-place editors it starts.
inline constexpr int kInPlaceControlId = 8;

struct CellId {
    int row = -1;
    int col = -1;
    bool isValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CellId&) const = default;
};

// A block of cells, both corners included; invalid when a corner is.
struct CellRange {
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;
    bool isValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
    bool contains(int row, int col) const {
        return isValid() && row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
    }
    bool operator==(const CellRange&) const = default;
};

struct GridItem {
    int row = -1;
    int col = -1;
    unsigned mask = 0;
    unsigned state = 0;
    unsigned format = 0;
    int image = -1;
    ColorRef bkColor = kDefaultColor;
    ColorRef fgColor = kDefaultColor;
    LParam param = 0;
    std::string text;
};

// The block of a grid's WM_NOTIFY about one item: after an edit, the row, column, final text and,
// in param, the key that ended it.
struct GridDispInfo {
    NotifyHeader header;
    GridItem item;
};

// The block an in-place editor sends its owner when it ends (the header is filled on sending).
inline GridDispInfo endEditInfo(int row, int col, unsigned mask, std::string text, unsigned lastKey) {
    GridDispInfo info;
    info.item.row = row;
    info.item.col = col;
    info.item.mask = mask;
    info.item.text = std::move(text);
    info.item.param = static_cast<LParam>(lastKey);
    return info;
}

} // namespace ui
