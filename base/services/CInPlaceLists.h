#pragma once
// The in-place lists of the own combo cells. Each opens as a child of the grid over the edited
// cell, dropped down, in the grid's font, and reports its text to its owner when it ends
// (ui::InPlaceList).
// - CInPlaceCheckList: the cell's options as unchecked entries of a check list, four lines high,
//   no wider dropped than 200 pixels; it takes the focus and ends on its keys or on losing it.
// - CInPlaceColorList: the host's colour combo box, twelve lines high, with or without ByBlock and
//   ByLayer, the cell's colour selected; it ends when its cell ends the edit.
// - CInPlaceLayerList: an empty drop-down list, twelve lines high; it ends when its cell does.

#include "ui/controls/CheckListCombo.h"
#include "ui/controls/ColorComboBox.h"
#include "ui/grid/InPlaceList.h"

#include <string>
#include <vector>

class CInPlaceCheckList : public ui::InPlaceList<ui::CheckListCombo> {
public:
    CInPlaceCheckList(ui::Window* grid, const ui::Rect& rect, unsigned style, unsigned id, int row,
                      int column, const std::vector<std::string>& options, std::string initialText);

    void EndEdit() { endEdit(ui::GvifText | ui::GvifParam); }

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // The widest entry with a scroll bar, plus the width of "0", at most 200 pixels.
    int dropWidth() const;
};

class CInPlaceColorList : public ui::InPlaceList<ui::ColorComboBox> {
public:
    CInPlaceColorList(ui::Window* grid, const ui::Rect& rect, unsigned id, int row, int column,
                      int colorIndex, bool useByBlockLayer);

    void EndEdit() { endEdit(ui::GvifText | ui::GvifImage | ui::GvifParam); }
};

class CInPlaceLayerList : public ui::InPlaceList<ui::ComboBox> {
public:
    CInPlaceLayerList(ui::Window* grid, const ui::Rect& rect, unsigned style, unsigned id, int row,
                      int column, std::string initialText);

    void EndEdit() { endEdit(ui::GvifText | ui::GvifImage | ui::GvifParam); }
};
