/*
 * Implements the drawing, sizing and in-place editing that grid cells share, plus the text cell's
 * edit box. draw works out default colours from system colours by whether the cell is fixed or
 * highlighted, selects the cell's font, shrinks the rectangle through getTextRect, then draws the
 * image and the text and restores the device context. getCellExtent measures the same layout of
 * margin, image, margin, text and margin. edit sets the editing flag and the editor together, and
 * onEndEdit clears both once the grid has stored the text.
 */
#include "ui/grid/GridCell.h"

#include "ui/dc/SystemMetrics.h"
#include "ui/grid/Grid.h"
#include "ui/grid/InPlaceEdit.h"

#include <algorithm>

namespace ui {

// Right wins over centre when both bits are set; any other format gives a left-aligned edit box.
unsigned editAlignment(unsigned cellFormat) {
    if (cellFormat & DtRight)
        return EsRight;
    if (cellFormat & DtCenter)
        return EsCenter;
    return EsLeft;
}

void GridCellBase::copyCommonAttributes(const GridCellBase& other) {
    m_grid = other.m_grid;
    m_text = other.m_text;
    m_image = other.m_image;
    m_data = other.m_data;
    m_state = other.m_state;
    m_format = other.m_format;
    m_textColor = other.m_textColor;
    m_backColor = other.m_backColor;
    m_font = other.m_font;
    m_margin = other.m_margin;
    m_mergeRange = other.m_mergeRange;
    m_mergedInto = other.m_mergedInto;
}

Font GridCellBase::fontObject() const {
    if (m_font)
        return *m_font;
    return m_grid ? m_grid->font() : defaultGuiFont();
}

const gfx::Image* GridCellBase::imageObject() const {
    const ImageList* images = m_grid ? m_grid->imageList() : nullptr;
    return images ? images->image(m_image) : nullptr;
}

bool GridCellBase::draw(DeviceContext& dc, int, int, Rect rect, bool eraseBackground) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    // Fixed cells keep their button-face colours even when selected, and a cell being edited drops
    // its highlight so the editor shows on plain colours.
    const bool highlighted = isSelected() && !isFixed() && !isEditing();
    ColorRef back = m_backColor;
    if (back == kDefaultColor)
        back = systemColor(isFixed() ? ColorBtnFace : highlighted ? ColorHighlight : ColorWindow);
    ColorRef fore = m_textColor;
    if (fore == kDefaultColor)
        fore = systemColor(isFixed() ? ColorBtnText : highlighted ? ColorHighlightText : ColorWindowText);
    // Without an erase request, a plain unselected cell with the default background paints nothing
    // behind its text and leaves what is already there.
    if (eraseBackground || isFixed() || highlighted || m_backColor != kDefaultColor)
        dc.fillSolidRect(rect, back);

    const Font oldFont = dc.selectFont(fontObject());
    const BackgroundMode oldMode = dc.setBkMode(Transparent);
    const ColorRef oldColor = dc.setTextColor(fore);
    Rect textRect = rect;
    const std::string shown = text();
    const bool hasTextRect = getTextRect(textRect);
    if (const gfx::Image* image = imageObject(); image && hasTextRect) {
        if (image->width <= textRect.width()) {
            const int top = textRect.top + (textRect.height() - image->height) / 2;
            dc.drawImage({textRect.left, top, textRect.left + image->width, top + image->height}, *image);
        }
        // The text starts after the image and a margin even when the image was too wide to draw;
        // the clamp to right keeps the rectangle from turning inside out, e.g. left 3, image 16,
        // margin 3 gives text left 22.
        textRect.left = std::min(textRect.right, textRect.left + image->width + static_cast<int>(m_margin));
    }
    if (!shown.empty() && hasTextRect)
        dc.drawText(shown, textRect, m_format | DtNoPrefix);
    // Restores the colour, mode and font that were replaced, so the caller's device context is
    // left as it was found.
    dc.setTextColor(oldColor);
    dc.setBkMode(oldMode);
    dc.selectFont(oldFont);
    return true;
}

bool GridCellBase::getTextRect(Rect& rect) {
    const int margin = static_cast<int>(m_margin);
    rect.left += margin;
    rect.top += margin;
    // The max calls keep the rectangle from inverting: left 0, right 4, margin 3 gives left 3 and
    // right max(3, 1) = 3, an empty but valid rectangle.
    rect.right = std::max(rect.left, rect.right - margin);
    rect.bottom = std::max(rect.top, rect.bottom - margin);
    return true;
}

Size GridCellBase::getCellExtent(DeviceContext& dc) {
    const Font oldFont = dc.selectFont(fontObject());
    const Size size = dc.textExtent(text());
    dc.selectFont(oldFont);
    const int margins = 2 * static_cast<int>(m_margin);
    const gfx::Image* image = imageObject();
    if (!image)
        return {size.width + margins, size.height + margins};
    // Worked: text 40x13, margin 3, image 16x16 gives 16 + 3 + 40 + 6 = 65 wide and max(16, 13) +
    // 6 = 22 high.
    return {image->width + static_cast<int>(m_margin) + size.width + margins,
            std::max(image->height, size.height) + margins};
}

bool GridCellBase::edit(int, int, const Rect&, Point, unsigned, unsigned) {
    return false;
}

void GridCellBase::onEndEdit() {
    m_editing = false;
    m_editor = nullptr;
}

void GridCellBase::onClick(Point) {}

const GridCellClass& GridCell::thisClass() {
    return gridCellClassOf<GridCell>("GridCell");
}

bool GridCell::edit(int row, int col, const Rect& rect, Point, unsigned id, unsigned key) {
    // A key that arrives while an edit is already running goes to the open editor as a character
    // instead of starting another editor.
    if (isEditing()) {
        if (isWindow(editor()))
            editor()->sendMessage(WmChar, key);
        return true;
    }
    setEditing(true);
    // The edit box takes its alignment from the cell's format and receives the starting key.
    setEditor(new GridInPlaceEdit(grid(), rect, editAlignment(format()), static_cast<int>(id), row, col,
                                  text(), key));
    return true;
}

void GridCell::endEdit() {
    if (!isWindow(editor()))
        return;
    // Only an editor that is a GridInPlaceEdit is ended here; any other editor window is left
    // alone.
    if (auto* box = dynamic_cast<GridInPlaceEdit*>(editor()))
        box->endEdit();
}

Window* GridCell::getEditWnd() const {
    return isWindow(editor()) ? editor() : nullptr;
}

} // namespace ui
