#pragma once
// Dialogs lay their grids over a frame control of their template: the module's own, and the
// application's, which links against it.

#include "ui/dialog/Dialog.h"
#include "ui/grid/Grid.h"

#include <memory>

// The styles of the module's grids: with a border, and without (the counting lines' dialogs).
inline constexpr unsigned kBorderedGridStyle = ui::WsChild | ui::WsVisible | ui::WsBorder | ui::WsTabStop;
inline constexpr unsigned kPlainGridStyle = ui::WsChild | ui::WsVisible | ui::WsTabStop;

// A grid with the id and style over the client area of the dialog's frame control (0,0 to 100,100
// when the dialog has no such control).
std::unique_ptr<ui::Grid> gridOverFrame(ui::Dialog& dialog, int frame, int id, unsigned style);
