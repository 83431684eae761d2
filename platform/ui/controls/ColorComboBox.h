#pragma once
// The host's colour combo box: a drop-down list of colour indexes by their display names, each
// entry carrying its index as item data. Its entries, as the combo fills them when it gets its
// window: ByBlock (0) and ByLayer (256) unless told not to use them, the seven standard colours 1 to
// 7, the recently used colours (most recent first) and last "Other colours...", which opens the
// host's colour dialog (ColorPalette): the colour picked there joins the recently used colours and
// is selected, a cancelled dialog keeps the selection.

#include "ui/controls/ComboBox.h"

namespace ui {

class ColorComboBox : public ComboBox {
public:
    static constexpr const char* kOtherColorsText = "Other colours...";

    explicit ColorComboBox(Window* parent = nullptr, int id = 0,
                           unsigned style = WsChild | WsVisible | CbsDropDownList | CbsOwnerDrawFixed |
                                            CbsHasStrings);
    explicit ColorComboBox(Deferred deferred) : ComboBox(deferred) {}
    // Gives the window and fills the entries.
    bool create(Window* parent, const Rect& rect, int id, unsigned style, std::string text = {});

    // Whether the entries are filled with ByBlock and ByLayer. The flags take effect when the
    // entries are filled; entries already there stay, so a caller that changes its mind removes
    // them itself.
    void setUseByBlock(bool use) { m_useByBlock = use; }
    void setUseByLayer(bool use) { m_useByLayer = use; }
    bool usesByBlock() const { return m_useByBlock; }
    bool usesByLayer() const { return m_useByLayer; }

    // Adds an entry for the colour after the standard colours unless one lists it already.
    // Indexes outside 0 to 256 are refused.
    bool addColorToRecent(int colorIndex);
    // The entry of a colour index, or kListError.
    int findItemByColorIndex(int colorIndex) const;
    // The colour index of an entry; kListError for "Other colours..." or an entry it does not have.
    int itemColorIndex(int item) const;
    // The colour index of the selected entry, or kListError.
    int currentColor() const { return itemColorIndex(curSel()); }
    // Selects the colour's entry, adding the colour to the recently used ones when it is not listed.
    bool setCurrentColor(int colorIndex);

protected:
    void pickEntry(int index) override;
    // A combo that takes over a dialog's control (Dialog::subclassDlgItem) fills its entries then.
    void preSubclassWindow() override { fill(); }

private:
    void fill();

    bool m_useByBlock = true;
    bool m_useByLayer = true;
};

} // namespace ui
