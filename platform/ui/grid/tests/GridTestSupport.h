#pragma once
// A dialog-like owner for grids under test: it keeps every end-of-edit notification it receives.

#include "ui/MessageQueue.h"
#include "ui/Window.h"
#include "ui/grid/Grid.h"

#include <vector>

namespace ui::testing {

class NotifyRecorder : public Window {
public:
    NotifyRecorder() { setWindowPos(0, 0, 600, 400, NoZOrder); }
    std::vector<GridDispInfo> ends;
    std::vector<WParam> ids;

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override {
        if (message == WmNotify) {
            const auto* info = fromLParam<GridDispInfo>(lParam);
            if (info->header.code == GvnEndLabelEdit) {
                ends.push_back(*info);
                ids.push_back(wParam);
            }
        }
        return Window::windowProc(message, wParam, lParam);
    }
};

// A grid of 1 fixed row and column and 3 x 3 cells of 80 x 20 in a 400 x 200 client area.
inline void shapeGrid(Grid& grid) {
    grid.setWindowPos(0, 0, 400, 200, NoZOrder);
    grid.setRowCount(4);
    grid.setColumnCount(4);
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(1);
}

} // namespace ui::testing
