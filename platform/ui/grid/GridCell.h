#pragma once
// The cells of the grid control. GridCellBase holds what every cell has (text, image, data, state,
// format, colours, own font, margin, merge information, the editing flag and editor) and the cell
// protocol the grid calls: draw, text rectangle, extent, edit, end edit, click. GridCell is the
// grid's own text cell, edited with the grid's in-place edit box. Cell types plug in through a
// GridCellClass, which creates a fresh cell of its type.

#include "ui/Rect.h"
#include "ui/dc/DeviceContext.h"
#include "ui/grid/GridTypes.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class Grid;
class GridCellBase;
class Window;

// A cell type the grid can create by itself (the class factory of setCellType).
struct GridCellClass {
    const char* name;
    std::unique_ptr<GridCellBase> (*create)();
};

// The class of a cell type T that can be default-constructed.
template <typename T> const GridCellClass& gridCellClassOf(const char* name) {
    static const GridCellClass cls{name,
                                   []() -> std::unique_ptr<GridCellBase> { return std::make_unique<T>(); }};
    return cls;
}

class GridCellBase {
public:
    GridCellBase() = default;
    virtual ~GridCellBase() = default;
    GridCellBase(const GridCellBase&) = delete;
    GridCellBase& operator=(const GridCellBase&) = delete;

    virtual const GridCellClass& runtimeClass() const = 0;

    // Copies the attributes every cell type shares (grid, text, image, data, state, format,
    // colours, own font, margin, merge information); never the editing state.
    void copyCommonAttributes(const GridCellBase& other);

    Grid* grid() const { return m_grid; }
    void setGrid(Grid* grid) { m_grid = grid; }

    virtual std::string text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    // What the cell shows besides its text, for a listing of what the user sees ("checked" for a
    // check box); empty for a cell that shows its text alone.
    virtual std::string shownState() const { return {}; }
    // The user gives the cell a whole text (a drop): the cell shows it as its value. A cell type
    // whose value is more than its text takes only a text that names a value of its own, and
    // false leaves the cell as it was.
    virtual bool takeText(const std::string& text) {
        setText(text);
        return true;
    }
    int image() const { return m_image; }
    void setImage(int image) { m_image = image; }
    LParam data() const { return m_data; }
    void setData(LParam data) { m_data = data; }
    unsigned state() const { return m_state; }
    void setState(unsigned state) { m_state = state; }
    unsigned format() const { return m_format; }
    void setFormat(unsigned format) { m_format = format; }
    ColorRef textColor() const { return m_textColor; }
    void setTextColor(ColorRef color) { m_textColor = color; }
    ColorRef backColor() const { return m_backColor; }
    void setBackColor(ColorRef color) { m_backColor = color; }
    // The cell's own font, if it has one.
    const std::optional<Font>& font() const { return m_font; }
    void setFont(std::optional<Font> font) { m_font = std::move(font); }
    // The font the cell draws in: its own, else the grid's.
    virtual Font fontObject() const;
    unsigned margin() const { return m_margin; }
    void setMargin(unsigned margin) { m_margin = margin; }
    // Merge information: the range a top-left cell spans, and for the other cells of a merged
    // range the top-left cell they belong to.
    const CellRange& mergeRange() const { return m_mergeRange; }
    void setMergeRange(const CellRange& range) { m_mergeRange = range; }
    const CellId& mergedInto() const { return m_mergedInto; }
    void setMergedInto(const CellId& cell) { m_mergedInto = cell; }

    bool isFixed() const { return (m_state & (GvisFixed | GvisFixedRow | GvisFixedCol)) != 0; }
    bool isReadOnly() const { return (m_state & GvisReadOnly) != 0; }
    bool isFocused() const { return (m_state & GvisFocused) != 0; }
    bool isSelected() const { return (m_state & GvisSelected) != 0; }

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { m_editing = editing; }
    Window* editor() const { return m_editor; }
    void setEditor(Window* editor) { m_editor = editor; }

    // Draws the cell in the rectangle: its background (when asked to erase it, or when the cell
    // is fixed, selected or has its own background colour), then its image of the grid's image
    // list, if any, at the left of the text rectangle (centred in its height, left out when it is
    // wider than the rectangle), then its text, if any, in the text rectangle, after the image and
    // a margin. False when the rectangle is empty.
    virtual bool draw(DeviceContext& dc, int row, int col, Rect rect, bool eraseBackground = true);
    // Where the text goes in the cell's rectangle: the rectangle less the margin on each side.
    virtual bool getTextRect(Rect& rect);
    // The size the cell needs: its image and a margin, its text in its font, and the margin on
    // each side; at least as high as its image.
    virtual Size getCellExtent(DeviceContext& dc);
    // Starts editing in the rectangle, begun by the key (VkLButton for a click at the point);
    // false when the cell cannot be edited.
    virtual bool edit(int row, int col, const Rect& rect, Point point, unsigned id, unsigned key);
    // Ends a running edit.
    virtual void endEdit() {}
    // The grid stored the editor's text: the edit is over.
    virtual void onEndEdit();
    // A click at the point counted from the cell's top-left corner.
    virtual void onClick(Point point);
    // The window the user types into while editing, if the editor has one.
    virtual Window* getEditWnd() const { return nullptr; }

protected:
    // The cell's image in the grid's image list; null without one.
    const gfx::Image* imageObject() const;

private:
    Grid* m_grid = nullptr;
    std::string m_text;
    int m_image = -1;
    LParam m_data = 0;
    unsigned m_state = 0;
    unsigned m_format = DtLeft | DtVCenter | DtSingleLine | DtNoPrefix;
    ColorRef m_textColor = kDefaultColor;
    ColorRef m_backColor = kDefaultColor;
    std::optional<Font> m_font;
    unsigned m_margin = 3;
    CellRange m_mergeRange;
    CellId m_mergedInto;
    bool m_editing = false;
    Window* m_editor = nullptr;
};

// The grid's own text cell: edited with the grid's in-place edit box.
class GridCell : public GridCellBase {
public:
    static const GridCellClass& thisClass();
    const GridCellClass& runtimeClass() const override { return thisClass(); }

    bool edit(int row, int col, const Rect& rect, Point point, unsigned id, unsigned key) override;
    void endEdit() override;
    Window* getEditWnd() const override;
};

} // namespace ui
