#pragma once
// The host's themed bitmap button: a push button that shows a bitmap, drawn with one colour left
// transparent, and a tooltip while the mouse rests on it. A click tells its parent (BN_CLICKED), as
// any button's does.

#include "gfx/Image.h"
#include "ui/controls/Button.h"
#include "ui/dc/Color.h"

#include <string>

namespace ui {

class BitmapButton : public Button {
public:
    using Button::Button;

    // The bitmap shown, with the colour that lets the face show through.
    void setBitmap(gfx::Image bitmap, ColorRef transparent);
    bool hasBitmap() const { return m_bitmap.width > 0 && m_bitmap.height > 0; }
    const gfx::Image& bitmap() const { return m_bitmap; }
    ColorRef transparentColor() const { return m_transparent; }

    void setTooltipText(std::string text) { m_tooltip = std::move(text); }
    const std::string& tooltipText() const { return m_tooltip; }

    // Beyond a button's actions, `tooltip`: the user rests the mouse on the button and reads its tip,
    // which the command line shows as "Tooltip: TEXT" (nothing for a button without one).
    bool userAction(const std::string& action, const std::string& value) override;

private:
    gfx::Image m_bitmap;
    ColorRef m_transparent = 0;
    std::string m_tooltip;
};

} // namespace ui
