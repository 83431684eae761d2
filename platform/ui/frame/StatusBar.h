#pragma once
// The host's application status bar: the host's own pane at the left end (a setting leaves it out)
// and the panes modules insert, laid out from the left in order, each as wide as its text or its
// minimum width. A pane has a text, a tooltip, a style, a minimum width and enabled and visible
// flags; a click on a pane goes to the pane's handler with the point in the bar's coordinates.
// Panes belong to whoever inserted them: the bar never deletes one.

#include "ui/Message.h"
#include "ui/Rect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class StatusPane {
public:
    virtual ~StatusPane() = default;

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const std::string& toolTipText() const { return m_toolTip; }
    void setToolTipText(std::string text) { m_toolTip = std::move(text); }
    // The host's pane style bits, kept as the module gives them.
    unsigned style() const { return m_style; }
    void setStyle(unsigned style) { m_style = style; }
    int minWidth() const { return m_minWidth; }
    void setMinWidth(int width) { m_minWidth = width; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The user pressed a mouse button on the pane: the key flags and the point in the bar's
    // coordinates. The defaults do nothing.
    virtual void onLButtonDown(unsigned flags, Point point);
    virtual void onRButtonDown(unsigned flags, Point point);
    virtual void onLButtonDblClk(unsigned flags, Point point);

private:
    std::string m_text;
    std::string m_toolTip;
    unsigned m_style = 0;
    int m_minWidth = 0;
    bool m_enabled = true;
    bool m_visible = true;
};

// How the user clicks a pane.
enum class PaneClick { Left, Right, Double };

class StatusBar {
public:
    // The host's pane text until a setting changes it: the model-space pane of the host's
    // Chinese edition, which the modules look for by that text.
    static constexpr std::string_view kDefaultHostPaneText = "模型";
    // The bar's height in pixels.
    static constexpr int kHeight = 22;

    static StatusBar& application();

    // The setting of the host's own pane: its text, or the empty text to leave the pane out.
    void setHostPaneText(std::string text);
    const StatusPane* hostPane() const;

    int paneCount() const { return static_cast<int>(m_panes.size()); }
    // The pane at the index from the left (the host's pane included); null outside the bar.
    StatusPane* pane(int index) const;
    int indexOf(const StatusPane* pane) const;
    // The first pane with exactly that text, or null.
    StatusPane* findPane(std::string_view text) const;

    // Puts the pane at the index (0 to paneCount()); false, with nothing inserted, for a null pane,
    // a pane the bar holds already or an index outside. `update` lays the bar out again at once.
    bool insertPane(int index, StatusPane* pane, bool update = true);
    // Takes a module's pane out; false for a pane the bar does not hold and for the host's own.
    bool removePane(StatusPane* pane, bool update = true);
    bool removePane(int index, bool update = true);
    // Lays the bar out again, as after a pane changed; counted.
    void update() { ++m_updates; }
    int updateCount() const { return m_updates; }

    // The width of a text in the bar's font.
    int textWidth(std::string_view text) const;
    // A pane's place in the bar: visible panes side by side from the left, each as wide as the
    // larger of its text and its minimum width; an empty rectangle for a hidden pane.
    Rect paneRect(int index) const;

    // The user clicks the pane at the point; false for no such pane or a hidden or disabled one.
    bool clickPane(int index, PaneClick click, Point point);
    // The same at the middle of the pane.
    bool clickPane(int index, PaneClick click);

    // The panes modules inserted, in order.
    std::vector<StatusPane*> modulePanes() const;
    // The bar as a fresh host has it: the host's pane alone, with its default text.
    void reset();

private:
    StatusBar();

    std::unique_ptr<StatusPane> m_hostPane;
    std::vector<StatusPane*> m_panes;
    int m_updates = 0;
};

} // namespace ui
