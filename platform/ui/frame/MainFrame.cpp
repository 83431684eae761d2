#include "ui/frame/MainFrame.h"

namespace ui {

Window& mainFrame() {
    // Never destroyed: windows of modules may still name it as their parent as the process ends.
    static Window* frame = [] {
        auto* window = new Window(Window::Deferred{});
        const Rect screen = desktopWindow().windowRect();
        window->create(nullptr, screen, 0, WsVisible | WsClipChildren, "cadhost");
        return window;
    }();
    return *frame;
}

} // namespace ui
