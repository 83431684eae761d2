#include "ui/frame/MainFrame.h"

#include "ui/frame/DialogBar.h"

namespace ui {

namespace {

// The frame lays its docked bars out again as it is resized.
class FrameWindow : public Window {
public:
    FrameWindow() : Window(Deferred{}) {}

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override {
        if (message == WmSize)
            layOutDialogBars(*this);
        return Window::windowProc(message, wParam, lParam);
    }
};

} // namespace

Window& mainFrame() {
    // Never destroyed: windows of modules may still name it as their parent as the process ends.
    static Window* frame = [] {
        auto* window = new FrameWindow;
        const Rect screen = desktopWindow().windowRect();
        window->create(nullptr, screen, 0, WsVisible | WsClipChildren, "cadhost");
        return window;
    }();
    return *frame;
}

} // namespace ui
