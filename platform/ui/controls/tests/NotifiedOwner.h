#pragma once
// A dialog stand-in that records the WM_COMMAND notifications its controls send it.

#include "ui/Window.h"

#include <vector>

namespace testsupport {

class NotifiedOwner : public ui::Window {
public:
    NotifiedOwner() { setWindowPos(100, 100, 400, 300, 0); }
    // The notification codes received, in order.
    std::vector<unsigned> codes;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmCommand)
            codes.push_back(ui::hiWord(wParam));
        return Window::windowProc(message, wParam, lParam);
    }
};

} // namespace testsupport
