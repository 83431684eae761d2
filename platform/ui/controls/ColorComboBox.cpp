/*
 * Fills a combo box with colour entries whose item data holds the colour index; the "Other
 * colours" entry holds kOtherColors instead. Entries are looked up by that data. Picking that
 * entry runs the colour dialog in place of the normal pick.
 */
#include "ui/controls/ColorComboBox.h"

#include "gfx/AciPalette.h"
#include "ui/controls/ColorPalette.h"

namespace ui {

namespace {

constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
constexpr int kLastStandard = 7;
// The item data of the entry that opens the colour dialog: no colour index.
constexpr ItemData kOtherColors = 0xFFFF;

} // namespace

ColorComboBox::ColorComboBox(Window* parent, int id, unsigned style) : ComboBox(parent, id, style) {
    fill();
}

bool ColorComboBox::create(Window* parent, const Rect& rect, int id, unsigned style, std::string text) {
    if (!ComboBox::create(parent, rect, id, style, std::move(text)))
        return false;
    fill();
    return true;
}

void ColorComboBox::fill() {
    resetContent();
    // insertString with -1 appends, and the new entry gets its colour index as item data.
    auto add = [this](int colorIndex) {
        setItemData(insertString(-1, gfx::aciColorName(colorIndex)), static_cast<ItemData>(colorIndex));
    };
    if (m_useByBlock)
        add(kByBlock);
    if (m_useByLayer)
        add(kByLayer);
    for (int colorIndex = 1; colorIndex <= kLastStandard; ++colorIndex)
        add(colorIndex);
    setItemData(insertString(-1, kOtherColorsText), kOtherColors);
}

int ColorComboBox::findItemByColorIndex(int colorIndex) const {
    for (int item = 0; item < count(); ++item)
        if (itemColorIndex(item) == colorIndex)
            return item;
    return kListError;
}

int ColorComboBox::itemColorIndex(int item) const {
    if (item < 0 || item >= count() || itemData(item) == kOtherColors)
        return kListError;
    return static_cast<int>(itemData(item));
}

bool ColorComboBox::addColorToRecent(int colorIndex) {
    // Accepts 0 (ByBlock) to 256 (ByLayer). A colour already listed counts as success without a
    // second entry.
    if (colorIndex < kByBlock || colorIndex > kByLayer)
        return false;
    if (findItemByColorIndex(colorIndex) != kListError)
        return true;
    // Most recent first: right after white, or before "Other colours..." when white is gone.
    int place = findItemByColorIndex(kLastStandard);
    // With ByBlock and ByLayer listed, white (7) is entry 8, so a new colour goes to 9. Without
    // white, it goes before the entry whose index reads kListError, that is "Other colours";
    // failing that, at the end.
    place = place != kListError ? place + 1 : findItemByColorIndex(kListError);
    const int item = insertString(place == kListError ? -1 : place, gfx::aciColorName(colorIndex));
    setItemData(item, static_cast<ItemData>(colorIndex));
    return true;
}

bool ColorComboBox::setCurrentColor(int colorIndex) {
    if (!addColorToRecent(colorIndex))
        return false;
    setCurSel(findItemByColorIndex(colorIndex));
    return true;
}

void ColorComboBox::pickEntry(int index) {
    if (itemData(index) != kOtherColors) {
        ComboBox::pickEntry(index);
        return;
    }
    showDropDown(true);
    // The dialog starts at the current colour and is told whether both ByBlock and ByLayer are in
    // use.
    ColorPalette palette(currentColor(), m_useByBlock && m_useByLayer);
    if (!palette.pick()) {
        closeUp(false);
        return;
    }
    addColorToRecent(palette.color());
    // The colour was added just before, so the lookup finds an entry to pick.
    ComboBox::pickEntry(findItemByColorIndex(palette.color()));
}

} // namespace ui
