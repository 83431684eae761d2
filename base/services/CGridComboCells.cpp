/*
 * Implements the combo cells once, in a template over the list type. Drawing, extent and editing
 * live in CGridComboCellBase, and each cell supplies the list it opens, whether its arrow needs
 * the focus, and an optional colour swatch. edit marks the cell as editing and stores the new list
 * as its editor; endEdit reaches that list only while its window exists. The colour cell also maps
 * texts and list selections back to a colour index.
 */
#include "services/CGridComboCells.h"

#include "gfx/AciPalette.h"
#include "os/AsciiCase.h"
#include "services/CInPlaceLists.h"
#include "ui/dc/SystemMetrics.h"
#include "ui/grid/Grid.h"

namespace {

// The colour indices of ByBlock and ByLayer, which are also the ends of the range takeText
// searches.
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;

} // namespace

template <typename List>
bool CGridComboCellBase<List>::draw(ui::DeviceContext& dc, int row, int col, ui::Rect rect,
                                    bool eraseBackground) {
    const ui::Grid* owner = grid();
    // The arrow needs a grid that lets this cell be edited and no running editor.
    bool arrow = owner && owner->isCellEditable(row, col) && !isEditing();
    if (arrowNeedsFocus())
        arrow = arrow && !isFixed() && isFocused();
    if (arrow) {
        const int height = ui::systemMetric(ui::SmCyHScroll);
        const int width = ui::systemMetric(ui::SmCxVScroll);
        // The arrow is drawn only when the cell is wider and taller than a scroll arrow; the text
        // area then ends at the arrow's left edge.
        if (height < rect.width() && height < rect.height()) {
            dc.drawFrameControl({rect.right - width, rect.top, rect.right, rect.top + height}, ui::DfcScroll,
                                ui::DfcsScrollDown);
            rect.right -= width;
        }
    }
    const std::string kept = text();
    if (isEditing())
        setText({});
    if (const std::optional<ui::ColorRef> swatch = swatchColor()) {
        // The swatch is a box 10 pixels wide, 5 pixels in from the left and 3 pixels in from the
        // top and bottom, framed in black.
        const ui::Rect box{rect.left + 5, rect.top + 3, rect.left + 15, rect.bottom - 3};
        dc.fillRect(box, ui::Brush{*swatch});
        dc.frameRect(box, ui::Brush{ui::rgb(0, 0, 0)});
    }
    // The base draw gets the rectangle narrowed by the arrow but not by the swatch.
    const bool result = GridCell::draw(dc, row, col, rect, eraseBackground);
    if (isEditing())
        setText(kept);
    return result;
}

template <typename List> ui::Size CGridComboCellBase<List>::getCellExtent(ui::DeviceContext& dc) {
    const ui::Size base = GridCell::getCellExtent(dc);
    return {base.width + ui::systemMetric(ui::SmCxVScroll), base.height + ui::systemMetric(ui::SmCyHScroll)};
}

template <typename List>
bool CGridComboCellBase<List>::edit(int row, int col, const ui::Rect& rect, ui::Point, unsigned id,
                                    unsigned) {
    // A running list stays the one editor of the cell.
    if (isEditing())
        return true;
    // From here on, draw hides the text and the arrow.
    setEditing(true);
    setEditor(openList(row, col, rect, id));
    return true;
}

template <typename List> void CGridComboCellBase<List>::endEdit() {
    if (List* list = runningList())
        list->EndEdit();
}

template <typename List> List* CGridComboCellBase<List>::runningList() const {
    // The editor is cast only while it is a live window, so an editor already closed is never
    // ended again.
    return ui::isWindow(editor()) ? dynamic_cast<List*>(editor()) : nullptr;
}

// The explicit instantiations that the header's extern declarations promise.
template class CGridComboCellBase<CInPlaceCheckList>;
template class CGridComboCellBase<CInPlaceColorList>;
template class CGridComboCellBase<CInPlaceLayerList>;

const ui::GridCellClass& CGridCellCheckCombo::GetThisClass() {
    return ui::gridCellClassOf<CGridCellCheckCombo>("CGridCellCheckCombo");
}

CInPlaceCheckList* CGridCellCheckCombo::openList(int row, int col, const ui::Rect& rect, unsigned id) {
    // Each list is made over the cell's rectangle with the cell's row, column and id; this one
    // also gets the style, the options and the current text.
    return new CInPlaceCheckList(grid(), rect, m_dwStyle, id, row, col, m_Strings, text());
}

const ui::GridCellClass& CGridCellColorCombo::GetThisClass() {
    return ui::gridCellClassOf<CGridCellColorCombo>("CGridCellColorCombo");
}

void CGridCellColorCombo::SetColor(int colorIndex) {
    m_nColorIndex = colorIndex;
    setText("  " + gfx::aciColorName(colorIndex));
}

bool CGridCellColorCombo::takeText(const std::string& text) {
    // With ByBlock and ByLayer offered, indices 0 to 256 are tried, otherwise 1 to 255; the first
    // matching name wins.
    const int first = m_bByBlockLayer ? kByBlock : kByBlock + 1;
    const int last = m_bByBlockLayer ? kByLayer : kByLayer - 1;
    for (int colorIndex = first; colorIndex <= last; ++colorIndex)
        if (os::equalsIgnoringCase(text, gfx::aciColorName(colorIndex))) {
            SetColor(colorIndex);
            return true;
        }
    return false;
}

std::optional<ui::ColorRef> CGridCellColorCombo::swatchColor() const {
    if (m_nColorIndex == kByBlock || m_nColorIndex == kByLayer)
        return ui::rgb(255, 255, 255);
    const gfx::Rgb color = gfx::aciColor(m_nColorIndex);
    return ui::rgb(color.red, color.green, color.blue);
}

CInPlaceColorList* CGridCellColorCombo::openList(int row, int col, const ui::Rect& rect, unsigned id) {
    return new CInPlaceColorList(grid(), rect, id, row, col, m_nColorIndex, m_bByBlockLayer);
}

void CGridCellColorCombo::endEdit() {
    CInPlaceColorList* list = runningList();
    if (!list)
        return;
    // The list reports to the grid, which stores its text; the list's window lives on until its
    // posted close, so its selection can still be read.
    list->EndEdit();
    const int colorIndex = list->itemColorIndex(list->curSel());
    // A list with no selection leaves the index unchanged.
    if (colorIndex != ui::kListError)
        m_nColorIndex = colorIndex;
}

const ui::GridCellClass& CGridCellLayerCombo::GetThisClass() {
    return ui::gridCellClassOf<CGridCellLayerCombo>("CGridCellLayerCombo");
}

CGridCellLayerCombo& CGridCellLayerCombo::operator=(const CGridCellLayerCombo& other) {
    // Assigning a cell to itself does nothing.
    if (this != &other) {
        copyCommonAttributes(other);
        m_dwStyle = other.m_dwStyle;
    }
    return *this;
}

CInPlaceLayerList* CGridCellLayerCombo::openList(int row, int col, const ui::Rect& rect, unsigned id) {
    // The plain list gets the style and the current text but no options.
    return new CInPlaceLayerList(grid(), rect, m_dwStyle, id, row, col, text());
}
