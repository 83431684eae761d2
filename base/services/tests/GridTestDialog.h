#pragma once
// A dialog for grid tests: it keeps every end-of-edit notification its grid or editors send it.

#include "ui/Window.h"
#include "ui/grid/GridTypes.h"

#include <vector>

class GridTestDialog : public ui::Window {
public:
    GridTestDialog() { setWindowPos(0, 0, 800, 600, ui::NoZOrder); }
    std::vector<ui::GridDispInfo> ends;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmNotify &&
            ui::fromLParam<ui::GridDispInfo>(lParam)->header.code == ui::GvnEndLabelEdit)
            ends.push_back(*ui::fromLParam<ui::GridDispInfo>(lParam));
        return Window::windowProc(message, wParam, lParam);
    }
};
