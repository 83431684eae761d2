#pragma once
// The host's main frame window: the top-level window that holds the drawing views, the docked
// palette sets and the status bar. It covers the screen and lives as long as the process.

#include "ui/Window.h"

namespace ui {

Window& mainFrame();

} // namespace ui
