#pragma once
// Window classes: a name under which windows of one kind are made, with the class styles, cursor
// and background the host gives every window of the class. Registering a name that is already
// registered fails, as the host's does; callers look a class up first.

#include "ui/controls/Cursor.h"

#include <string>

namespace ui {

// The host's class styles.
enum ClassStyle : unsigned {
    CsVRedraw = 0x0001,
    CsHRedraw = 0x0002,
    CsDblClks = 0x0008,
};

struct WindowClass {
    std::string name;
    unsigned style = 0;
    Cursor cursor;
    // The system colour (ui::SystemColorIndex) the background is painted in; -1 for none.
    int backgroundColor = -1;
    bool hasIcon = false;
    bool hasMenu = false;
};

// False for a class without name or a name registered already (case ignored).
bool registerWindowClass(const WindowClass& windowClass);
// The class of that name (case ignored), or null.
const WindowClass* findWindowClass(const std::string& name);

} // namespace ui
