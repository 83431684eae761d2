#pragma once
// A dialog-like owner for grids under test: it keeps every end-of-edit notification its grid or the
// grid's editors send it, with the sender's id.

#include "ui/MessageQueue.h"
#include "ui/Window.h"
#include "ui/grid/Grid.h"

#include <vector>

namespace testsupport {

class NotifyRecorder : public ui::Window {
public:
    explicit NotifyRecorder(int width = 600, int height = 400) {
        setWindowPos(0, 0, width, height, ui::NoZOrder);
    }
    std::vector<ui::GridDispInfo> ends;
    std::vector<ui::WParam> ids;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmNotify) {
            const auto* info = ui::fromLParam<ui::GridDispInfo>(lParam);
            if (info->header.code == ui::GvnEndLabelEdit) {
                ends.push_back(*info);
                ids.push_back(wParam);
            }
        }
        return Window::windowProc(message, wParam, lParam);
    }
};

// A grid of 1 fixed row and column and 3 x 3 cells of 80 x 20 in a 400 x 200 client area.
inline void shapeGrid(ui::Grid& grid) {
    grid.setWindowPos(0, 0, 400, 200, ui::NoZOrder);
    grid.setRowCount(4);
    grid.setColumnCount(4);
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(1);
}

} // namespace testsupport
