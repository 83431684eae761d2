#include "tabbar/ThemeUtil.h"

CThemeUtil::CThemeUtil() {
    const os::SystemVersion version = os::systemVersion();
    if (version.major > 5 || (version.major == 5 && version.minor >= 1))
        m_library = os::loadSystemLibrary("UxTheme.dll");
}

bool CThemeUtil::OpenThemeData(const ui::Window&, std::string_view) const {
    // Asking whether visual styles are active, and opening their data, are the library's own entry
    // points; the host platform offers none of them here, so no theme opens.
    return false;
}
