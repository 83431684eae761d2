#pragma once
// The host's main frame window: the top-level window that holds the drawing views, the docked
// palette sets and dialog bars, and the status bar. It covers the screen and lives as long as the
// process; as it is resized it lays its dialog bars out again.

#include "ui/Window.h"

namespace ui {

Window& mainFrame();

} // namespace ui
