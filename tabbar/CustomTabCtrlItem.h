#pragma once
// One tab of the drawing tab strip: its label, the data given at insertion, where the layout put it
// and how much of it shows, its outline for hit testing and filling, and whether it is selected.

#include "ui/Rect.h"
#include "ui/dc/DeviceContext.h"

#include <string>

// How much of a tab the strip shows. (Tabs clipped at the left belong to the layout with four
// scroll buttons, which this strip does not use.)
enum class TabPaintMode { NotShown, ClippedRight, FullyShown };

class CCustomTabCtrlItem {
public:
    CCustomTabCtrlItem(std::string label, int data) : m_label(std::move(label)), m_data(data) {}

    const std::string& Label() const { return m_label; }
    void SetLabel(std::string label) { m_label = std::move(label); }
    int Data() const { return m_data; }

    // Places the tab: its rectangle, the text rectangle h / 2 inside it, and a trapezoid outline
    // whose slanted sides rise h / 2 over the strip's height h, so neighbours overlap by h / 2.
    void Place(const ui::Rect& rect, TabPaintMode mode);
    const ui::Rect& TabRect() const { return m_rect; }
    const ui::Rect& TextRect() const { return m_textRect; }
    const ui::Region& Outline() const { return m_outline; }
    TabPaintMode Mode() const { return m_mode; }
    bool IsShown() const { return m_mode != TabPaintMode::NotShown; }
    // A shown tab whose outline holds the point.
    bool HitTest(ui::Point point) const { return IsShown() && m_outline.contains(point); }

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }

private:
    std::string m_label;
    int m_data;
    ui::Rect m_rect;
    ui::Rect m_textRect;
    ui::Region m_outline;
    TabPaintMode m_mode = TabPaintMode::NotShown;
    bool m_selected = false;
};
