#include "ui/dc/Font.h"

#include "shared/TextMetrics.h"

#include <cmath>

namespace ui {

Size textExtent(const Font& font, const std::string& text) {
    // The platform's text model advances a half-width character by height x width factor; a
    // factor of one half gives the pixel model's half-width advance.
    const shared::TextSize size = shared::textExtentsModel(text, font.height, 0.5);
    return {static_cast<int>(std::lround(size.width)), font.height};
}

} // namespace ui
