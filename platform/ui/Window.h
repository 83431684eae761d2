#pragma once
// Headless windows: what the system can observe of a window without a screen. A window has a
// child-window id, a parent and children, a text, a rectangle and a frame around its client area;
// it can be moved, sized and minimised. Dialogs and controls derive from it.
//
// Coordinates are the host's: a top-level window is placed in screen coordinates, a child in the
// client coordinates of its parent; windowRect() is always in screen coordinates and clientRect()
// in the window's own client coordinates (left and top 0).

#include "ui/Rect.h"

#include <string>
#include <vector>

namespace ui {

// The host's positioning flags of setWindowPos.
enum PositionFlag : unsigned {
    NoSize = 0x0001,
    NoMove = 0x0002,
    NoZOrder = 0x0004,
    AsyncWindowPos = 0x4000,
};

// The thickness of a window's frame (border and caption) on each side of its client area.
struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Window {
public:
    // A window without a parent is top-level; it joins the desktop's z-order.
    explicit Window(Window* parent = nullptr, int id = 0);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    Window* parent() const { return m_parent; }
    // Children in z-order, topmost first; for the desktop, the top-level windows.
    const std::vector<Window*>& children() const { return m_children; }
    // The topmost child with that id, or null.
    Window* child(int id) const;

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    Rect windowRect() const;
    // Empty while the window is minimised.
    Rect clientRect() const;
    const Frame& frame() const { return m_frame; }
    void setFrame(const Frame& frame) { m_frame = frame; }

    bool isMinimized() const { return m_minimized; }
    void setMinimized(bool minimized) { m_minimized = minimized; }

    // Places the window at x, y (parent client or screen coordinates) with the size given, unless
    // the flags keep the position or the size; without NoZOrder it comes to the top of its
    // siblings. Asynchronous positioning takes effect at once here. Always succeeds.
    bool setWindowPos(int x, int y, int width, int height, unsigned flags);

private:
    // The desktop's own constructor: no parent, not in any z-order.
    struct DesktopTag {};
    explicit Window(DesktopTag);
    friend Window& desktopWindow();

    Window* siblingsOwner() const;
    void bringToTop();

    int m_id = 0;
    Window* m_parent = nullptr;
    std::vector<Window*> m_children;
    std::string m_text;
    Rect m_rect; // in the parent's client coordinates, or the screen's for a top-level window
    Frame m_frame;
    bool m_minimized = false;
    bool m_isDesktop = false;
};

// The desktop window: its rectangle is the screen, 1920 x 1080 at 0, 0 unless a test moves it.
Window& desktopWindow();

} // namespace ui
