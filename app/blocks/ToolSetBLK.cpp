/*
 * Builds the block palette set from the block table. Create groups the table's records by system
 * into ToolBLK palettes, each holding one ToolBLKButton per record, and creates their windows with
 * consecutive command ids. It then adds the scale label and edit in the band above the palettes.
 * Each palette re-lays out its buttons on WM_SIZE and, on a button click, finds the button by its
 * command id and starts that block's insertion. The set itself watches the scale edit and stores
 * each typed text that parses to a positive finite number as the block scale.
 */
#include "app/blocks/ToolSetBLK.h"

#include "app/blocks/BlockLibrary.h"
#include "app/blocks/BlockPalette.h"
#include "app/core/VossikResources.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "services/CIniFileEx.h"
#include "services/CPicture.h"
#include "toolkit/KQT.h"

#include "gfx/PngFile.h"
#include "os/NumberText.h"
#include "ui/dc/Color.h"

#include <cmath>

namespace {

constexpr const char* kSetName = "图块管理";
constexpr ui::Rect kSetRect{0, 0, 132, 500};
// The band over the palettes that holds the scale field.
constexpr int kBandHeight = 32;
// Label and edit sit in the band's lower part, y 12 to 30 of its 32 pixels, side by side with a
// two-pixel gap.
constexpr ui::Rect kScaleLabelRect{0, 12, 50, 30};
constexpr ui::Rect kScaleEditRect{52, 12, 100, 30};
// White pixels of each scaled picture are drawn transparent on the button.
constexpr ui::ColorRef kTransparent = ui::rgb(255, 255, 255);

} // namespace

ToolBLKButton::ToolBLKButton(std::string blockName)
    : BitmapButton(ui::Window::Deferred{}), m_blockName(std::move(blockName)) {}

// createWindows calls this only after the button's window exists, since it sets the bitmap and
// tooltip on that window.
void ToolBLKButton::SetUp() {
    m_picturePath = BlockPicturePath(m_blockName);
    CPicture picture;
    gfx::BitmapHandle bitmap;
    // A picture that fails to load, yield a bitmap or scale leaves the button without an image;
    // the tooltip is still set.
    if (picture.Load(m_picturePath) && picture.GetBitmap(bitmap) && bitmap)
        if (const auto small = gfx::scaled(bitmap->image, ToolBLK::kButtonWidth, ToolBLK::kButtonHeight))
            setBitmap(*small, kTransparent);
    setTooltipText(m_blockName);
}

void ToolBLK::addButton(std::string blockName) {
    m_buttons.push_back(std::make_unique<ToolBLKButton>(std::move(blockName)));
}

// nextId is shared across all palettes, so every button in the set gets a distinct id from
// kFirstButtonId on.
bool ToolBLK::createWindows(ui::PaletteSet& set, int& nextId) {
    if (!create(set, m_systemName))
        return false;
    setName(m_systemName);
    for (const std::unique_ptr<ToolBLKButton>& button : m_buttons) {
        button->create(this, {0, 0, kButtonWidth, kButtonHeight}, nextId++,
                       ui::WsChild | ui::WsVisible | ui::BsPushButton);
        button->showWindow(true);
        button->SetUp();
    }
    return true;
}

void ToolBLK::layOut() {
    const ui::Rect area = parent()->clientRect();
    // The palette fills the parent's client area except the top kBandHeight pixels, which stay
    // free for the scale field.
    setWindowPos(area.left, area.top + kBandHeight, area.width(), area.height() - kBandHeight, ui::NoZOrder);
    const int width = clientRect().width();
    int x = 0;
    int y = 0;
    for (const std::unique_ptr<ToolBLKButton>& button : m_buttons) {
        button->setWindowPos(x, y, kButtonWidth, kButtonHeight, ui::NoZOrder);
        x += kButtonWidth;
        // Wraps when the next button would reach the right edge: at width 100, buttons go at x 0,
        // 32 and 64, then x is 96 and 96 + 32 >= 100 starts a new row.
        if (x + kButtonWidth >= width) {
            x = 0;
            y += kButtonHeight;
        }
    }
}

ui::LResult ToolBLK::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // layOut reads parent(), so a size message before the palette has a parent is passed on
    // untouched.
    if (message == ui::WmSize && parent()) {
        layOut();
    } else if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        for (const std::unique_ptr<ToolBLKButton>& button : m_buttons)
            if (button->id() == static_cast<int>(ui::loWord(wParam))) {
                StartBlockInsertion(button->blockName());
                return 0;
            }
    }
    // Unmatched commands and all other messages go to the base palette.
    return Palette::windowProc(message, wParam, lParam);
}

// The linear search keeps palettes in the order each system first appears and buttons in table
// order within a palette.
void ToolSetBLK::addBlock(const std::string& systemName, const std::string& blockName) {
    for (const std::unique_ptr<ToolBLK>& palette : m_palettes)
        if (palette->systemName() == systemName) {
            palette->addButton(blockName);
            return;
        }
    m_palettes.push_back(std::make_unique<ToolBLK>(systemName));
    m_palettes.back()->addButton(blockName);
}

bool ToolSetBLK::Create() {
    const os::ResourceScope resources(VossikResources());
    if (!create(kSetName, ui::WsChild | ui::WsClipChildren, kSetRect))
        return false;
    // Each record's BSYJC picks the palette and its BBNAME becomes the button.
    for (const EntDB& block : DbBase::instance()->blocks.records)
        addBlock(block.BSYJC, block.BBNAME);
    int nextId = kFirstButtonId;
    for (const std::unique_ptr<ToolBLK>& palette : m_palettes)
        if (!palette->buttons().empty() && palette->createWindows(*this, nextId))
            addPalette(*palette);
    m_scaleLabel.create(this, kScaleLabelRect, kScaleLabelId, ui::WsChild | ui::WsVisible, "比例:");
    m_scaleEdit.create(this, kScaleEditRect, kScaleEditId, ui::WsChild | ui::WsVisible | ui::WsBorder);
    m_scaleEdit.setWindowText(KQT::double2str(DbBase::instance()->blockScale, 2));
    m_created = true;
    return true;
}

void ToolSetBLK::scaleChanged() {
    const std::string text = m_scaleEdit.text();
    const double scale = os::parseDouble(text);
    // Rejects zero, negatives, NaN (which fails scale > 0) and infinities; the stored scale and
    // the ini file stay as they were.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    DbBase::instance()->blockScale = scale;
    // The text as typed is written, not the parsed number reformatted.
    CIniFileEx::WriteKey("KQCFG", "BLKSC", text, CKQPath::PathPrj() + "kqcfg.ini");
}

ui::LResult ToolSetBLK::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // The base set handles the message first; an EN_CHANGE from the scale edit then also updates
    // the scale.
    const ui::LResult result = PaletteSet::windowProc(message, wParam, lParam);
    if (message == ui::WmCommand && static_cast<int>(ui::loWord(wParam)) == kScaleEditId &&
        ui::hiWord(wParam) == ui::EnChange)
        scaleChanged();
    return result;
}
