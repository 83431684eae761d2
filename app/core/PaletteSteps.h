#pragma once
// The steps the module's palettes share: showing a palette set docked at the right of the host's
// main window, and starting a palette's work. A palette never changes the drawing itself: it hands
// a command to the current document, cancelling whatever runs there first.

#include "ui/frame/PaletteSet.h"

#include <string>

// Lets the set dock at every side, float at (30, 30, 99, 400), restores its saved docking state (the
// left edge when none is saved), shows it and docks it at the right of the host's main window.
void ShowDockedAtRight(ui::PaletteSet& set);

// Gives the host's main window the focus, cancels a running command by sending two escape
// characters to the current document, then sends the command name and a newline to it (not
// activating it, wrapping up an inactive document, echoed). Without a current document only the
// focus moves.
void StartPaletteCommand(const std::string& command);
