#include "ui/Window.h"

#include <algorithm>

namespace ui {

Window::Window(Window* parent, int id) : m_id(id), m_parent(parent) {
    siblingsOwner()->m_children.insert(siblingsOwner()->m_children.begin(), this);
}

Window::Window(DesktopTag) : m_rect{0, 0, 1920, 1080}, m_isDesktop(true) {}

Window::~Window() {
    for (Window* child : m_children)
        child->m_parent = nullptr;
    if (m_isDesktop)
        return;
    std::vector<Window*>& siblings = siblingsOwner()->m_children;
    std::erase(siblings, this);
}

Window* Window::siblingsOwner() const {
    return m_parent ? m_parent : &desktopWindow();
}

Window* Window::child(int id) const {
    const auto found = std::ranges::find_if(m_children, [id](const Window* w) { return w->m_id == id; });
    return found == m_children.end() ? nullptr : *found;
}

Rect Window::windowRect() const {
    if (!m_parent)
        return m_rect;
    const Rect parentRect = m_parent->windowRect();
    const int originX = parentRect.left + m_parent->m_frame.left;
    const int originY = parentRect.top + m_parent->m_frame.top;
    return {m_rect.left + originX, m_rect.top + originY, m_rect.right + originX, m_rect.bottom + originY};
}

Rect Window::clientRect() const {
    if (m_minimized)
        return {};
    const int width = std::max(0, m_rect.width() - m_frame.left - m_frame.right);
    const int height = std::max(0, m_rect.height() - m_frame.top - m_frame.bottom);
    return {0, 0, width, height};
}

void Window::bringToTop() {
    if (m_isDesktop)
        return;
    std::vector<Window*>& siblings = siblingsOwner()->m_children;
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

bool Window::setWindowPos(int x, int y, int width, int height, unsigned flags) {
    if (flags & NoMove) {
        x = m_rect.left;
        y = m_rect.top;
    }
    if (flags & NoSize) {
        width = m_rect.width();
        height = m_rect.height();
    }
    m_rect = {x, y, x + width, y + height};
    if (!(flags & NoZOrder))
        bringToTop();
    return true;
}

Window& desktopWindow() {
    static Window* desktop = new Window(Window::DesktopTag{});
    return *desktop;
}

} // namespace ui
