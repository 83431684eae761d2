/*
 * Keeps a list of tools keyed by window and id, each covering either that window's current client
 * rectangle or a stored rectangle. relayEvent turns each relayed mouse message into the shown text
 * by a hit test over the list. activate(false) clears that text, and while the control is
 * inactive, moves hide the tip instead of showing it.
 */
#include "ui/controls/ToolTip.h"

#include <algorithm>

namespace ui {

namespace {

bool inside(const Rect& rect, Point point) {
    // The right and bottom edges lie outside; for {0,0,10,10} the point (10,5) misses.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

ToolTip::ToolTip(Window* owner) {
    setOwner(owner);
    setStyle(WsPopup);
}

ToolTip::Tool* ToolTip::find(Window* window, unsigned toolId) {
    const auto found = std::ranges::find_if(
        m_tools, [&](const Tool& tool) { return tool.window == window && tool.id == toolId; });
    return found == m_tools.end() ? nullptr : &*found;
}

const ToolTip::Tool* ToolTip::find(Window* window, unsigned toolId) const {
    // The const overload reuses the non-const search, which only reads.
    return const_cast<ToolTip*>(this)->find(window, toolId);
}

bool ToolTip::addTool(Window* window, std::string text, const Rect* rect, unsigned toolId) {
    if (!isWindow(window))
        return false;
    // Without a rect the tool follows the window's client rectangle at hit time; a given rect is
    // stored as is.
    Tool tool{window, toolId, rect == nullptr, rect ? *rect : Rect{}, std::move(text)};
    // A repeated window and id replaces the entry in place, so its list position and toolCount
    // stay the same.
    if (Tool* existing = find(window, toolId))
        *existing = std::move(tool);
    else
        m_tools.push_back(std::move(tool));
    return true;
}

void ToolTip::delTool(Window* window, unsigned toolId) {
    // Nothing happens when no tool matches.
    std::erase_if(m_tools, [&](const Tool& tool) { return tool.window == window && tool.id == toolId; });
}

bool ToolTip::updateTipText(std::string text, Window* window, unsigned toolId) {
    Tool* tool = find(window, toolId);
    if (tool == nullptr)
        return false;
    tool->text = std::move(text);
    return true;
}

bool ToolTip::setToolRect(Window* window, unsigned toolId, const Rect& rect) {
    Tool* tool = find(window, toolId);
    if (tool == nullptr)
        return false;
    // Setting a rectangle turns a whole-window tool into a rectangle tool.
    tool->wholeWindow = false;
    tool->rect = rect;
    return true;
}

std::string ToolTip::toolText(Window* window, unsigned toolId) const {
    const Tool* tool = find(window, toolId);
    return tool ? tool->text : std::string();
}

void ToolTip::activate(bool active) {
    m_active = active;
    if (!active)
        m_shown.clear();
}

void ToolTip::relayEvent(const Message& message) {
    // Ids outside WmMouseMove..WmMButtonUp leave the shown text as it is.
    if (message.id < WmMouseMove || message.id > WmMButtonUp)
        return;
    // A button message in that span, or any move while inactive, hides the tip.
    if (message.id != WmMouseMove || !m_active) {
        m_shown.clear();
        return;
    }
    const Point point = pointFromLParam(message.lParam);
    // Among overlapping tools the first in list order wins; a tool whose window is gone is
    // skipped.
    const auto over = std::ranges::find_if(m_tools, [&](const Tool& tool) {
        return tool.window == message.window && isWindow(tool.window) &&
               inside(tool.wholeWindow ? tool.window->clientRect() : tool.rect, point);
    });
    m_shown = over == m_tools.end() ? std::string() : over->text;
}

} // namespace ui
