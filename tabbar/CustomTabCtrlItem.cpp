/*
 * Stores where the strip's layout put a tab and derives from that rectangle the text area and
 * trapezoid outline used for drawing and hit testing.
 */
#include "tabbar/CustomTabCtrlItem.h"

void CCustomTabCtrlItem::Place(const ui::Rect& rect, TabPaintMode mode) {
    m_rect = rect;
    m_mode = mode;
    const int slant = rect.height() / 2;
    m_textRect = {rect.left + slant, rect.top, rect.right - slant, rect.bottom};
    m_outline = ui::Region::polygon({{rect.left, rect.bottom},
                                     {rect.left + slant, rect.top},
                                     {rect.right - slant, rect.top},
                                     {rect.right, rect.bottom}});
}
