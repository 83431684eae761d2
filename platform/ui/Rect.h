#pragma once
// A rectangle in whole pixels, edges inclusive at left/top and exclusive at right/bottom, as the
// host's window rectangles are.

namespace ui {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// The rectangle of that width and height whose top-left corner is (left, top): a place and size as
// a dialog's layout or a window's position gives them.
constexpr Rect rectAt(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

} // namespace ui
