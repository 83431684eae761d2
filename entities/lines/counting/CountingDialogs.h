#pragma once
// What the counting lines' dialogs share: Pardel's resources holding their descriptions, and a grid
// made over the client area of a frame of the dialog.

#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>

namespace os {
class ResourceModule;
}

// Pardel's resources with the counting dialogs' descriptions in them (added on first use).
os::ResourceModule& countingResources();

// A grid with the id over the client area of the dialog's frame control.
std::unique_ptr<ui::Grid> gridOverFrame(ui::Dialog& dialog, int frame, int id);

// The descriptions, each beside its dialog.
ui::DialogTemplate countDialogTemplate();
ui::DialogTemplate configDialogTemplate();
