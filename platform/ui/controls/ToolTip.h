#pragma once
// A tooltip control: tools (a whole window, or a rectangle of a window's client area under an id)
// with their texts. Mouse messages relayed to it decide which tool's tip shows: while the control
// is active, a mouse move over a tool shows its text, a move elsewhere or a button press hides it.

#include "ui/Window.h"

#include <string>
#include <vector>

namespace ui {

class ToolTip : public Window {
public:
    // A tooltip belongs to the window whose tools it shows.
    explicit ToolTip(Window* owner = nullptr);

    // A tool that is the whole window (id 0), or a rectangle of its client area under an id; a
    // tool of that window and id is replaced. False without a window.
    bool addTool(Window* window, std::string text, const Rect* rect = nullptr, unsigned toolId = 0);
    void delTool(Window* window, unsigned toolId = 0);
    bool updateTipText(std::string text, Window* window, unsigned toolId = 0);
    bool setToolRect(Window* window, unsigned toolId, const Rect& rect);
    // The tool's text; empty for a tool it does not have.
    std::string toolText(Window* window, unsigned toolId = 0) const;
    int toolCount() const { return static_cast<int>(m_tools.size()); }

    void activate(bool active);
    bool isActive() const { return m_active; }

    // Hands the control a mouse message of a window; other messages change nothing.
    void relayEvent(const Message& message);
    // The text of the tip showing, empty when none shows.
    const std::string& shownText() const { return m_shown; }

private:
    struct Tool {
        Window* window = nullptr;
        unsigned id = 0;
        bool wholeWindow = true;
        Rect rect;
        std::string text;
    };
    Tool* find(Window* window, unsigned toolId);
    const Tool* find(Window* window, unsigned toolId) const;

    std::vector<Tool> m_tools;
    std::string m_shown;
    bool m_active = true;
};

} // namespace ui
