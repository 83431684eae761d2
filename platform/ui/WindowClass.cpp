#include "ui/WindowClass.h"

#include "os/AsciiCase.h"

#include <deque>

namespace ui {

namespace {

// A deque keeps the classes where they are as more are registered: callers hold their addresses.
std::deque<WindowClass>& classes() {
    static std::deque<WindowClass> registered;
    return registered;
}

} // namespace

const WindowClass* findWindowClass(const std::string& name) {
    for (const WindowClass& windowClass : classes())
        if (os::equalsIgnoringCase(windowClass.name, name))
            return &windowClass;
    return nullptr;
}

bool registerWindowClass(const WindowClass& windowClass) {
    if (windowClass.name.empty() || findWindowClass(windowClass.name))
        return false;
    classes().push_back(windowClass);
    return true;
}

} // namespace ui
