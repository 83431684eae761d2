#pragma once
// The own combo cells of the grid. Each draws a drop-down arrow at its right while it can be
// edited and hides its text under a running editor; each edits with its own in-place list, one at
// a time.
// - CGridCellCheckCombo: a text picked with a check list of options.
// - CGridCellColorCombo: a host colour index (0 ByBlock, 256 ByLayer), shown as a swatch and the
//   colour's name, picked with the host's colour combo box.
// - CGridCellLayerCombo: a text picked with a plain drop-down list.

#include "ui/controls/ComboBox.h"
#include "ui/grid/GridCell.h"

#include <optional>
#include <string>
#include <vector>

class CInPlaceCheckList;
class CInPlaceColorList;
class CInPlaceLayerList;

// What the combo cells share; List is the type of their in-place list.
template <typename List> class CGridComboCellBase : public ui::GridCell {
public:
    // The lists are drop-down lists, which have no edit field of their own.
    ui::Window* getEditWnd() const override { return nullptr; }
    // The arrow first (when the cell can be edited), the swatch, then the base drawing beside the
    // arrow; while the cell is edited its text is hidden and given back unchanged afterwards.
    bool draw(ui::DeviceContext& dc, int row, int col, ui::Rect rect, bool eraseBackground = true) override;
    // The base extent with room for the arrow.
    ui::Size getCellExtent(ui::DeviceContext& dc) override;
    bool edit(int row, int col, const ui::Rect& rect, ui::Point point, unsigned id, unsigned key) override;
    void endEdit() override;

protected:
    virtual List* openList(int row, int col, const ui::Rect& rect, unsigned id) = 0;
    // The arrow shows only while the cell has the focus and is not fixed.
    virtual bool arrowNeedsFocus() const { return true; }
    virtual std::optional<ui::ColorRef> swatchColor() const { return std::nullopt; }
    // The running list, if any.
    List* runningList() const;
};

// Instantiated once, beside the lists' definitions.
extern template class CGridComboCellBase<CInPlaceCheckList>;
extern template class CGridComboCellBase<CInPlaceColorList>;
extern template class CGridComboCellBase<CInPlaceLayerList>;

class CGridCellCheckCombo : public CGridComboCellBase<CInPlaceCheckList> {
public:
    static const ui::GridCellClass& GetThisClass();
    const ui::GridCellClass& runtimeClass() const override { return GetThisClass(); }

    void SetOptions(const std::vector<std::string>& options) { m_Strings = options; }
    void SetStyle(unsigned style) { m_dwStyle = style; }
    unsigned GetStyle() const { return m_dwStyle; }

protected:
    CInPlaceCheckList* openList(int row, int col, const ui::Rect& rect, unsigned id) override;
    bool arrowNeedsFocus() const override { return false; }

private:
    std::vector<std::string> m_Strings;
    unsigned m_dwStyle = ui::CbsDropDown;
};

class CGridCellColorCombo : public CGridComboCellBase<CInPlaceColorList> {
public:
    static const ui::GridCellClass& GetThisClass();
    const ui::GridCellClass& runtimeClass() const override { return GetThisClass(); }

    // Stores the colour index and shows two blanks and the colour's display name.
    void SetColor(int colorIndex);
    int GetColor() const { return m_nColorIndex; }
    // Whether the editor offers ByBlock and ByLayer.
    void SetByBlockLayer(bool offer) { m_bByBlockLayer = offer; }
    bool GetByBlockLayer() const { return m_bByBlockLayer; }

    // Takes the colour a text names as the cell shows it ("red", "9"; "ByLayer" and "ByBlock"
    // where offered; case ignored); any other text leaves the cell as it was.
    bool takeText(const std::string& text) override;
    // Ends the editor, then takes the colour index of its selection.
    void endEdit() override;

protected:
    CInPlaceColorList* openList(int row, int col, const ui::Rect& rect, unsigned id) override;
    // The host's colour of the index; white for ByBlock and ByLayer.
    std::optional<ui::ColorRef> swatchColor() const override;

private:
    bool m_bByBlockLayer = true;
    int m_nColorIndex = 0;
};

class CGridCellLayerCombo : public CGridComboCellBase<CInPlaceLayerList> {
public:
    static const ui::GridCellClass& GetThisClass();
    const ui::GridCellClass& runtimeClass() const override { return GetThisClass(); }

    // Takes the other cell's common attributes and its style.
    CGridCellLayerCombo& operator=(const CGridCellLayerCombo& other);

    void SetStyle(unsigned style) { m_dwStyle = style; }
    unsigned GetStyle() const { return m_dwStyle; }

protected:
    CInPlaceLayerList* openList(int row, int col, const ui::Rect& rect, unsigned id) override;

private:
    unsigned m_dwStyle = ui::CbsDropDown;
};
