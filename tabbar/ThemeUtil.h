#pragma once
// Access to the operating system's visual styles for the tab strip's scroll buttons, loaded at run
// time so that the strip also works where visual styles do not exist: the library is asked for only
// on a system of version 5.1 or later, and every themed step fails without it, which leaves the
// classic look. Here the host platform's libraries never load, so the strip is always drawn classic.

#include "os/SystemLibraries.h"

#include <string_view>

namespace ui {
class Window;
}

class CThemeUtil {
public:
    // Loads "UxTheme.dll" on version 5.1 or later (the major version compared first, then the minor).
    CThemeUtil();

    // Whether the visual-style library loaded.
    bool IsAvailable() const { return m_library != nullptr; }
    // Opens the theme data of the window's class list (such as "SPIN"): only while visual styles are
    // active, which only the loaded library can say; false without it.
    bool OpenThemeData(const ui::Window& window, std::string_view classList) const;

private:
    os::SystemLibrary m_library = nullptr;
};
