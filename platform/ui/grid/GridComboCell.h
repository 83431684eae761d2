#pragma once
// The grid's own combo cell: a text picked from a list of options, or also typed when the style is
// a drop-down (CbsDropDown, the default) rather than a drop-down list. It is edited with an
// in-place combo box that opens over the cell with its options and the cell's text selected.

#include "ui/controls/ComboBox.h"
#include "ui/grid/GridCell.h"
#include "ui/grid/InPlaceList.h"

#include <string>
#include <vector>

namespace ui {

class GridComboCell : public GridCell {
public:
    static const GridCellClass& thisClass();
    const GridCellClass& runtimeClass() const override { return thisClass(); }

    void setOptions(const std::vector<std::string>& options) { m_options = options; }
    const std::vector<std::string>& options() const { return m_options; }
    void setStyle(unsigned style) { m_style = style; }
    unsigned style() const { return m_style; }

    // A drop-down list takes only one of its options; a drop-down any text.
    bool takeText(const std::string& text) override;
    bool edit(int row, int col, const Rect& rect, Point point, unsigned id, unsigned key) override;
    void endEdit() override;
    // The list's edit field is not a window of its own here: none.
    Window* getEditWnd() const override { return nullptr; }

private:
    std::vector<std::string> m_options;
    unsigned m_style = CbsDropDown;
};

// The in-place list of a GridComboCell: it ends on its keys and on losing the focus.
class GridInPlaceCombo : public InPlaceList<ComboBox> {
public:
    using InPlaceList::InPlaceList;

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;
};

} // namespace ui
