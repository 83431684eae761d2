#pragma once
// A font as the device context and windows use it: a face name, a height in pixels and a weight.
//
// Text is measured with one fixed pixel model, derived from the platform's text model: a
// half-width character advances half the font's height, a full-width character (U+2E80 on) the
// whole height; a line is as tall as the font; a text's width is rounded to whole pixels (halves
// away from zero). The default font of dialogs and controls is 13 pixels high, as the host's
// default dialog font, so a half-width character is 6.5 pixels wide.

#include <string>

namespace ui {

enum FontWeight : int {
    FwNormal = 400,
    FwBold = 700,
};

struct Font {
    std::string face = "Sans";
    int height = 13;
    int weight = FwNormal;
    bool operator==(const Font&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The font controls use when nobody gave them one (the host's default GUI font).
inline Font defaultGuiFont() {
    return {};
}

// The extent of one line of text in the font under the pixel model.
Size textExtent(const Font& font, const std::string& text);

} // namespace ui
