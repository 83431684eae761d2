#pragma once
// The host's colour dialog: the user picks one colour index of the full palette. Headless, it takes
// its answer from the input stream: `@dlg color pick N` picks index N (1 to 255, and 0 for ByBlock
// or 256 for ByLayer when the dialog offers them) and `*cancel*` cancels. Any other item is no
// answer: it stays in the stream and the dialog is cancelled, as when the stream is exhausted.

namespace ui {

class ColorPalette {
public:
    explicit ColorPalette(int initialColor, bool offerByBlockByLayer = false)
        : m_color(initialColor), m_offerByBlockByLayer(offerByBlockByLayer) {}

    // Shows the dialog; true when the user picked a colour, which color() then gives. A cancelled
    // dialog keeps the initial colour.
    bool pick();
    int color() const { return m_color; }

private:
    int m_color;
    bool m_offerByBlockByLayer;
};

} // namespace ui
