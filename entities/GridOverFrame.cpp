/*
 * Creates a grid as a child of the dialog over a frame control, mapping the frame's screen
 * rectangle into the dialog's client coordinates.
 */
#include "entities/GridOverFrame.h"

std::unique_ptr<ui::Grid> gridOverFrame(ui::Dialog& dialog, int frame, int id, unsigned style) {
    auto grid = std::make_unique<ui::Grid>(ui::Window::Deferred{});
    ui::Rect rect{0, 0, 100, 100};
    if (ui::Window* area = dialog.child(frame))
        rect = dialog.screenToClient(area->windowRect());
    grid->create(&dialog, rect, id, style);
    return grid;
}
