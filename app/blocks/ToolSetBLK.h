#pragma once
// The block palette's windows: a palette set "图块管理" holding a palette per system of the block
// table (ToolBLK, named by the system's abbreviation) with a picture button per block of that
// system (ToolBLKButton), and over the palettes a band with the insertion-scale field. Buttons and
// palettes are made from the block table as it is when the set is created.

#include "gfx/Image.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Edit.h"
#include "ui/controls/Static.h"
#include "ui/frame/PaletteSet.h"

#include <memory>
#include <string>
#include <vector>

// A block's button: its picture ("blkbmp/NAME.bmp" of the project folder, 32 x 32 pixels, white
// transparent) and its name as tooltip. A missing picture leaves the button without a bitmap.
class ToolBLKButton : public ui::BitmapButton {
public:
    explicit ToolBLKButton(std::string blockName);

    const std::string& blockName() const { return m_blockName; }
    const std::string& picturePath() const { return m_picturePath; }
    // Takes the picture and the tooltip.
    void SetUp();

private:
    std::string m_blockName;
    std::string m_picturePath;
};

// One system's palette: its blocks' buttons in rows of 32 x 32 cells below the set's band.
class ToolBLK : public ui::Palette {
public:
    static constexpr int kButtonWidth = 32;
    static constexpr int kButtonHeight = 32;

    explicit ToolBLK(std::string systemName) : m_systemName(std::move(systemName)) {}

    const std::string& systemName() const { return m_systemName; }
    void addButton(std::string blockName);
    const std::vector<std::unique_ptr<ToolBLKButton>>& buttons() const { return m_buttons; }
    // Creates the palette inside the set and its buttons with ids from `nextId` on, each set up;
    // false when the palette's window cannot be made.
    bool createWindows(ui::PaletteSet& set, int& nextId);

protected:
    // WM_SIZE lays the palette and its buttons out; a button's click starts its block's insertion.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void layOut();

    std::string m_systemName;
    std::vector<std::unique_ptr<ToolBLKButton>> m_buttons;
};

class ToolSetBLK : public ui::PaletteSet {
public:
    // The ids of the scale label and edit, and of the first block button.
    static constexpr int kScaleLabelId = 1000;
    static constexpr int kScaleEditId = 1001;
    static constexpr int kFirstButtonId = 20001;

    // Makes the set's window in the host's main frame, the palettes of the block table's systems in
    // order of first appearance with their buttons, and the scale field showing the configured
    // block scale; false when the set's window cannot be made.
    bool Create();
    bool isCreated() const { return m_created; }
    const std::vector<std::unique_ptr<ToolBLK>>& palettes() const { return m_palettes; }

protected:
    // A change of the scale field's text: a number above 0 becomes the block scale, and its text is
    // written to "BLKSC" of section "KQCFG" of the project's "kqcfg.ini"; other texts are ignored.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void addBlock(const std::string& systemName, const std::string& blockName);
    void scaleChanged();

    std::vector<std::unique_ptr<ToolBLK>> m_palettes;
    ui::Static m_scaleLabel{ui::Window::Deferred{}};
    ui::Edit m_scaleEdit{ui::Window::Deferred{}};
    bool m_created = false;
};
