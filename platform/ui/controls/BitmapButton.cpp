/*
 * Stores the bitmap and transparent colour, repainting the button when they change, and answers
 * the scripted `tooltip` action by printing the tip; Button handles every other action.
 */
#include "ui/controls/BitmapButton.h"

#include "shared/CommandLine.h"

namespace ui {

void BitmapButton::setBitmap(gfx::Image bitmap, ColorRef transparent) {
    m_bitmap = std::move(bitmap);
    m_transparent = transparent;
    invalidate();
}

bool BitmapButton::userAction(const std::string& action, const std::string& value) {
    if (action != "tooltip")
        return Button::userAction(action, value);
    if (!m_tooltip.empty())
        shared::CommandLine::instance().print("\nTooltip: " + m_tooltip);
    return true;
}

} // namespace ui
