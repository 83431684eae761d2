/*
 * Keeps a tree of windows under one desktop window, a set of live window addresses, and the
 * focused and captured windows. Constructing or creating a window links it at the front of its
 * parent's child list (or the desktop's), so index 0 is the topmost. destroyWindow undoes this: it
 * sends WM_DESTROY, destroys the children, clears focus, capture, timers and queued messages,
 * sends WM_NCDESTROY and unlinks the window. sendMessage reaches the virtual windowProc only while
 * the window is alive. Positions are kept relative to the parent's client area, with m_frame as
 * the border inset. Invalidation collects a union rectangle and a log, and painting happens only
 * when updateWindow sends WM_PAINT.
 */
#include "ui/Window.h"

#include "ui/MessageQueue.h"

#include <algorithm>
#include <unordered_set>

namespace ui {

namespace {

// isWindow tests membership in this set, so an address whose window was already destroyed or
// deleted is checked without being dereferenced.
std::unordered_set<const Window*>& liveWindows() {
    static auto* windows = new std::unordered_set<const Window*>;
    return *windows;
}

Window*& focused() {
    static Window* window = nullptr;
    return window;
}

Window*& captured() {
    static Window* window = nullptr;
    return window;
}

bool contains(const Rect& rect, Point point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// An empty side is ignored: unite({}, {0,0,10,10}) gives {0,0,10,10}.
Rect unite(const Rect& a, const Rect& b) {
    if (a.width() <= 0 || a.height() <= 0)
        return b;
    if (b.width() <= 0 || b.height() <= 0)
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

// The window is alive and linked at once, without WM_CREATE. Children start as WsChild|WsVisible,
// top-level windows as WsVisible.
Window::Window(Window* parent, int id) : m_id(id), m_style(parent ? WsChild | WsVisible : WsVisible) {
    attach(parent);
}

// Neither alive nor linked until create is called.
Window::Window(Deferred) : m_style(0) {}

// The desktop is alive but sits in no child list, and destroyWindow ignores it.
Window::Window(DesktopTag) : m_style(WsVisible), m_rect{0, 0, 1920, 1080}, m_isDesktop(true), m_alive(true) {
    liveWindows().insert(this);
}

// Because this runs from the base destructor, the messages destroyWindow sends reach
// Window::windowProc, not a derived override.
Window::~Window() {
    destroyWindow();
}

// Inserting at the front puts the window on top of its siblings; windowFromPoint scans children
// front first.
void Window::attach(Window* parent) {
    m_parent = parent;
    m_alive = true;
    liveWindows().insert(this);
    siblingsOwner()->m_children.insert(siblingsOwner()->m_children.begin(), this);
}

void Window::detach() {
    std::erase(siblingsOwner()->m_children, this);
    m_parent = nullptr;
}

// Fails on a window that is already alive. A WM_CREATE answer of -1 destroys the window again and
// fails.
bool Window::create(Window* parent, const Rect& rect, int id, unsigned style, std::string text) {
    if (m_alive)
        return false;
    m_id = id;
    m_style = style;
    m_text = std::move(text);
    m_rect = rect;
    attach(parent);
    if (sendMessage(WmCreate) == -1) {
        destroyWindow();
        return false;
    }
    if (style & WsVisible)
        sendMessage(WmShowWindow, 1);
    return true;
}

// WM_DESTROY goes out while the children still exist. WM_NCDESTROY goes out while the window is
// still alive, because sendMessage needs that. postNcDestroy runs last, after the window has left
// the live set and its parent's list.
void Window::destroyWindow() {
    if (!m_alive || m_isDesktop)
        return;
    sendMessage(WmDestroy);
    // The children go last first, read in place (a dialog's destructor destroys its window, and may
    // run while memory is short); a list that shrinks meanwhile is read from its new end.
    for (std::size_t i = m_children.size(); i-- > 0;)
        if (i < m_children.size() && isWindow(m_children[i]))
            m_children[i]->destroyWindow();
    // Focus and capture are dropped here without WM_KILLFOCUS or WM_CAPTURECHANGED.
    if (focused() == this)
        focused() = nullptr;
    if (captured() == this)
        captured() = nullptr;
    stopTimers(this);
    dropMessagesFor(this);
    sendMessage(WmNcDestroy);
    m_alive = false;
    liveWindows().erase(this);
    detach();
    postNcDestroy();
}

Window* Window::siblingsOwner() const {
    return m_parent ? m_parent : &desktopWindow();
}

// Only direct children are searched, and the topmost one with that id wins.
Window* Window::child(int id) const {
    const auto found = std::ranges::find_if(m_children, [id](const Window* w) { return w->m_id == id; });
    return found == m_children.end() ? nullptr : *found;
}

// A top-level rectangle is already in screen coordinates. For a child, add the parent's client
// origin: a parent at (100,50) with frame left 4 and top 20 has origin (104,70), so a child at
// left 10 is at 114.
Rect Window::windowRect() const {
    if (!m_parent)
        return m_rect;
    const Point origin = m_parent->clientToScreen(Point{0, 0});
    return {m_rect.left + origin.x, m_rect.top + origin.y, m_rect.right + origin.x, m_rect.bottom + origin.y};
}

// The origin is always (0,0). A minimized window has an empty client area, and a frame wider than
// the window clamps to 0.
Rect Window::clientRect() const {
    if (m_minimized)
        return {};
    const int width = std::max(0, m_rect.width() - m_frame.left - m_frame.right);
    const int height = std::max(0, m_rect.height() - m_frame.top - m_frame.bottom);
    return {0, 0, width, height};
}

Point Window::clientToScreen(Point point) const {
    const Rect rect = windowRect();
    return {point.x + rect.left + m_frame.left, point.y + rect.top + m_frame.top};
}

Point Window::screenToClient(Point point) const {
    const Point origin = clientToScreen(Point{0, 0});
    return {point.x - origin.x, point.y - origin.y};
}

Rect Window::clientToScreen(const Rect& rect) const {
    const Point origin = clientToScreen(Point{0, 0});
    return {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

Rect Window::screenToClient(const Rect& rect) const {
    const Point origin = clientToScreen(Point{0, 0});
    return {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

void Window::bringToTop() {
    if (m_isDesktop || !m_alive)
        return;
    std::vector<Window*>& siblings = siblingsOwner()->m_children;
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

// NoMove keeps the position and NoSize keeps the size. WM_SIZE carries the client size, e.g.
// 200x100 with frames 4/20/4/4 gives makeLParam(192, 76). It is sent only on a real change of size
// to a live window.
bool Window::setWindowPos(int x, int y, int width, int height, unsigned flags) {
    if (flags & NoMove) {
        x = m_rect.left;
        y = m_rect.top;
    }
    if (flags & NoSize) {
        width = m_rect.width();
        height = m_rect.height();
    }
    const bool resized = width != m_rect.width() || height != m_rect.height();
    m_rect = rectAt(x, y, width, height);
    if (!(flags & NoZOrder))
        bringToTop();
    if (resized && m_alive) {
        const Rect client = clientRect();
        sendMessage(WmSize, 0, makeLParam(client.width(), client.height()));
    }
    return true;
}

// Visible only when this window and every ancestor up the parent chain have WsVisible.
bool Window::isVisible() const {
    for (const Window* window = this; window; window = window->m_parent)
        if (!(window->m_style & WsVisible))
            return false;
    return true;
}

// The style changes even before create; the message goes out only while the window is alive.
void Window::showWindow(bool show) {
    modifyStyle(WsVisible, show ? unsigned{WsVisible} : 0u);
    if (m_alive)
        sendMessage(WmShowWindow, show ? 1 : 0);
}

void Window::enableWindow(bool enable) {
    modifyStyle(WsDisabled, enable ? 0u : unsigned{WsDisabled});
    if (m_alive)
        sendMessage(WmEnable, enable ? 1 : 0);
}

// A dead window answers 0 without running windowProc.
LResult Window::sendMessage(unsigned message, WParam wParam, LParam lParam) {
    if (!m_alive)
        return 0;
    return windowProc(message, wParam, lParam);
}

bool Window::postMessage(unsigned message, WParam wParam, LParam lParam) {
    if (!m_alive)
        return false;
    ui::postMessage({this, message, wParam, lParam});
    return true;
}

bool Window::preTranslateMessage(Message&) {
    return false;
}

bool Window::userAction(const std::string&, const std::string&) {
    return false;
}

LResult Window::windowProc(unsigned message, WParam wParam, LParam lParam) {
    return defaultWindowProc(message, wParam, lParam);
}

// WM_PAINT validates the window, so updateWindow sends nothing more until the next invalidation.
LResult Window::defaultWindowProc(unsigned message, WParam, LParam) {
    switch (message) {
    case WmClose:
        destroyWindow();
        break;
    case WmPaint:
        validate();
        break;
    default:
        break;
    }
    return 0;
}

// focused() is switched before WM_KILLFOCUS goes out. WM_SETFOCUS follows only if that handler did
// not move focus elsewhere. wParam carries the other window's address.
Window* Window::setFocus() {
    Window* previous = focused();
    if (previous == this || !m_alive)
        return previous;
    focused() = this;
    if (isWindow(previous))
        previous->sendMessage(WmKillFocus, reinterpret_cast<WParam>(this));
    if (focused() == this)
        sendMessage(WmSetFocus, reinterpret_cast<WParam>(previous));
    return previous;
}

// The previous owner learns the new one through lParam. Capturing again with the same window sends
// nothing.
Window* Window::setCapture() {
    Window* previous = captured();
    if (!m_alive)
        return previous;
    captured() = this;
    if (previous != this && isWindow(previous))
        previous->sendMessage(WmCaptureChanged, 0, toLParam(this));
    return previous;
}

unsigned Window::setTimer(unsigned timerId, unsigned milliseconds) {
    startTimer(this, timerId, milliseconds);
    return timerId;
}

bool Window::killTimer(unsigned timerId) {
    return stopTimer(this, timerId);
}

void Window::invalidate(bool erase) {
    invalidateRect(clientRect(), erase);
}

// Every call is logged with its erase flag. The update rectangle grows as a union, and painting is
// requested even for an empty rectangle.
void Window::invalidateRect(const Rect& rect, bool erase) {
    m_updateRect = unite(m_updateRect, rect);
    m_needsPaint = true;
    m_invalidations.push_back({rect, erase});
}

void Window::updateWindow() {
    if (m_needsPaint)
        sendMessage(WmPaint);
}

void Window::validate() {
    m_updateRect = {};
    m_needsPaint = false;
}

// Created on first use and never deleted.
Window& desktopWindow() {
    static Window* desktop = new Window(Window::DesktopTag{});
    return *desktop;
}

bool isWindow(const Window* window) {
    return window && liveWindows().contains(window);
}

Window* focusWindow() {
    return focused();
}

Window* captureWindow() {
    return captured();
}

// lParam 0 tells the old owner that no window took the capture.
void releaseCapture() {
    Window* previous = captured();
    captured() = nullptr;
    if (isWindow(previous))
        previous->sendMessage(WmCaptureChanged, 0, 0);
}

// Starts from the desktop's top-level windows. At each level it takes the first visible window
// containing the point and then searches that window's children, returning the deepest match. It
// returns null when no top-level window contains the point. Disabled windows still count.
Window* windowFromPoint(Point screenPoint) {
    Window* found = nullptr;
    const std::vector<Window*>* candidates = &desktopWindow().children();
    for (bool descended = true; descended;) {
        descended = false;
        for (Window* window : *candidates) {
            if (!window->isVisible() || !contains(window->windowRect(), screenPoint))
                continue;
            found = window;
            candidates = &window->children();
            descended = true;
            break;
        }
    }
    return found;
}

} // namespace ui
