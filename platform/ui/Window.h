#pragma once
// Headless windows: what the system can observe of a window without a screen. A window has a
// child-window id, a parent and children, an owner, a text, a style, a rectangle and a frame around
// its client area; it can be moved, sized, minimised, shown, hidden, enabled and disabled; it takes
// messages sent to it at once or posted to the queue, can hold the focus or the mouse capture, runs
// timers on the user-interface clock and collects the parts of it that need painting. Dialogs and
// controls derive from it and handle messages in windowProc.
//
// Coordinates are the host's: a top-level window is placed in screen coordinates, a child in the
// client coordinates of its parent; windowRect() is always in screen coordinates and clientRect()
// in the window's own client coordinates (left and top 0).
//
// A window object can exist without its window: an object made with the deferred tag gets its
// window from create(). destroyWindow() destroys the window (its children's windows first from the
// bottom up, after the window itself got WM_DESTROY) and keeps the object; postNcDestroy() is the
// last call a window object gets for its window, where self-deleting windows delete themselves.

#include "ui/Message.h"
#include "ui/Rect.h"
#include "ui/dc/Font.h"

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

// The host's general window styles; controls add their own in the low word.
enum WindowStyle : unsigned {
    WsTabStop = 0x00010000,
    WsGroup = 0x00020000,
    WsHScroll = 0x00100000,
    WsVScroll = 0x00200000,
    WsBorder = 0x00800000,
    WsCaption = 0x00C00000,
    WsClipChildren = 0x02000000,
    WsClipSiblings = 0x04000000,
    WsDisabled = 0x08000000,
    WsVisible = 0x10000000,
    WsChild = 0x40000000,
    WsPopup = 0x80000000,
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
    struct Deferred {};

    // A window without a parent is top-level; it joins the desktop's z-order.
    explicit Window(Window* parent = nullptr, int id = 0);
    // An object without a window yet: create() gives it one.
    explicit Window(Deferred);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Gives a deferred object its window, sends it WM_CREATE and, when visible, WM_SHOWWINDOW;
    // false when the object has a window already or WM_CREATE answers -1 (the window is then
    // destroyed again).
    bool create(Window* parent, const Rect& rect, int id, unsigned style, std::string text = {});
    // True while the object has its window.
    bool hasWindow() const { return m_alive; }
    // Destroys the window: WM_DESTROY to it, its children destroyed, WM_NCDESTROY, then
    // postNcDestroy(). Messages still queued for it are dropped; focus and capture leave it.
    void destroyWindow();

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    Window* parent() const { return m_parent; }
    // The owner given, else the parent: where controls send their notifications.
    Window* owner() const { return m_owner ? m_owner : m_parent; }
    void setOwner(Window* owner) { m_owner = owner; }
    // Children in z-order, topmost first; for the desktop, the top-level windows.
    const std::vector<Window*>& children() const { return m_children; }
    // The topmost child with that id, or null.
    Window* child(int id) const;

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    // The font the window draws its text in (WM_SETFONT): the default GUI font until one is set.
    const Font& font() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }

    unsigned style() const { return m_style; }
    void setStyle(unsigned style) { m_style = style; }
    void modifyStyle(unsigned remove, unsigned add) { m_style = (m_style & ~remove) | add; }

    Rect windowRect() const;
    // Empty while the window is minimised.
    Rect clientRect() const;
    const Frame& frame() const { return m_frame; }
    void setFrame(const Frame& frame) { m_frame = frame; }

    bool isMinimized() const { return m_minimized; }
    void setMinimized(bool minimized) { m_minimized = minimized; }

    // Places the window at x, y (parent client or screen coordinates) with the size given, unless
    // the flags keep the position or the size; without NoZOrder it comes to the top of its
    // siblings. Asynchronous positioning takes effect at once here. Sends WM_SIZE when the size
    // changed. Always succeeds.
    bool setWindowPos(int x, int y, int width, int height, unsigned flags);
    void moveWindow(const Rect& rect) {
        setWindowPos(rect.left, rect.top, rect.width(), rect.height(), NoZOrder);
    }

    // Visible when its own style says so and every ancestor is visible.
    bool isVisible() const;
    void showWindow(bool show);
    // Enabled unless its style says disabled; disabled windows get no user input.
    bool isEnabled() const { return (m_style & WsDisabled) == 0; }
    void enableWindow(bool enable);

    // Screen and client coordinates of this window.
    Point clientToScreen(Point point) const;
    Point screenToClient(Point point) const;
    Rect clientToScreen(const Rect& rect) const;
    Rect screenToClient(const Rect& rect) const;

    // Messages: sent ones are handled before the call returns; posted ones wait in the queue.
    LResult sendMessage(unsigned message, WParam wParam = 0, LParam lParam = 0);
    bool postMessage(unsigned message, WParam wParam = 0, LParam lParam = 0);
    // Sees a message taken from the queue or given by the user before it is dispatched; true
    // swallows it. The default lets it pass.
    virtual bool preTranslateMessage(Message& message);

    // One action of the scripted user on this window (`@dlg ID ACTION VALUE`): a control that
    // knows the action performs it as the user would, with the messages and notifications that
    // follow, and returns true; false leaves the action to the generic mouse and key input.
    virtual bool userAction(const std::string& action, const std::string& value);
    // Called when a dialog hands its control of this id over to this object (after the object got
    // the control's window), before it handles any message as that control.
    virtual void preSubclassWindow() {}

    // Focus and mouse capture; each returns the window that had it.
    Window* setFocus();
    Window* setCapture();

    // Timers: WM_TIMER with the id every `milliseconds` of the user-interface clock. Setting an id
    // again restarts it. Returns the id.
    unsigned setTimer(unsigned timerId, unsigned milliseconds);
    bool killTimer(unsigned timerId);

    // Painting: the union of what was invalidated since the last paint, and every invalidation
    // as it came (for tests of what a control asked to have repainted).
    void invalidate(bool erase = true);
    void invalidateRect(const Rect& rect, bool erase = true);
    const Rect& updateRect() const { return m_updateRect; }
    bool needsPaint() const { return m_needsPaint; }
    // Sends WM_PAINT when something is invalid.
    void updateWindow();
    // Marks the window painted (called by the paint handler's device context).
    void validate();
    struct Invalidation {
        Rect rect;
        bool erase = true;
    };
    const std::vector<Invalidation>& invalidations() const { return m_invalidations; }
    void clearInvalidations() { m_invalidations.clear(); }

protected:
    // Handles one message; the default handling is defaultWindowProc.
    virtual LResult windowProc(unsigned message, WParam wParam, LParam lParam);
    // The host's default handling: WM_CLOSE destroys the window, everything else answers 0.
    LResult defaultWindowProc(unsigned message, WParam wParam, LParam lParam);
    // The last call for a destroyed window; windows that delete themselves do it here.
    virtual void postNcDestroy() {}

private:
    // The desktop's own constructor: no parent, not in any z-order.
    struct DesktopTag {};
    explicit Window(DesktopTag);
    friend Window& desktopWindow();

    void attach(Window* parent);
    void detach();
    Window* siblingsOwner() const;
    void bringToTop();

    int m_id = 0;
    Window* m_parent = nullptr;
    Window* m_owner = nullptr;
    std::vector<Window*> m_children;
    std::string m_text;
    Font m_font = defaultGuiFont();
    unsigned m_style = WsVisible;
    Rect m_rect; // in the parent's client coordinates, or the screen's for a top-level window
    Frame m_frame;
    Rect m_updateRect;
    std::vector<Invalidation> m_invalidations;
    bool m_needsPaint = false;
    bool m_minimized = false;
    bool m_isDesktop = false;
    bool m_alive = false;
};

// The desktop window: its rectangle is the screen, 1920 x 1080 at 0, 0 unless a test moves it.
Window& desktopWindow();

// Whether the address names a window object that still has its window; safe on any address.
bool isWindow(const Window* window);
// The window with the keyboard focus and the one holding the mouse capture, or null.
Window* focusWindow();
Window* captureWindow();
void releaseCapture();
// The deepest visible window under a screen point, or null.
Window* windowFromPoint(Point screenPoint);

} // namespace ui
