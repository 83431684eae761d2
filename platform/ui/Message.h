#pragma once
// Window messages: the host's message numbers, the two message parameters and the registered
// message names. A parameter that carries an object carries its address.

#include <cstdint>
#include <string>

namespace ui {

class Window;

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// The host's message numbers, so that numbers stored or compared by the system keep their values.
enum MessageId : unsigned {
    WmNull = 0x0000,
    WmCreate = 0x0001,
    WmDestroy = 0x0002,
    WmMove = 0x0003,
    WmSize = 0x0005,
    WmSetFocus = 0x0007,
    WmKillFocus = 0x0008,
    WmEnable = 0x000A,
    WmSetText = 0x000C,
    WmGetText = 0x000D,
    WmPaint = 0x000F,
    WmClose = 0x0010,
    WmEraseBkgnd = 0x0014,
    WmShowWindow = 0x0018,
    WmSetCursor = 0x0020,
    WmSetFont = 0x0030,
    WmNotify = 0x004E,
    WmContextMenu = 0x007B,
    WmNcDestroy = 0x0082,
    WmGetDlgCode = 0x0087,
    WmKeyDown = 0x0100,
    WmKeyUp = 0x0101,
    WmChar = 0x0102,
    WmSysChar = 0x0106,
    WmInitDialog = 0x0110,
    WmCommand = 0x0111,
    WmTimer = 0x0113,
    WmMouseMove = 0x0200,
    WmLButtonDown = 0x0201,
    WmLButtonUp = 0x0202,
    WmLButtonDblClk = 0x0203,
    WmRButtonDown = 0x0204,
    WmRButtonUp = 0x0205,
    WmMButtonDown = 0x0207,
    WmMButtonUp = 0x0208,
    WmMouseWheel = 0x020A,
    WmCaptureChanged = 0x0215,
    WmMouseLeave = 0x02A3,
    WmImeChar = 0x0286,
    WmThemeChanged = 0x031A,
    WmUser = 0x0400,
    // A WM_NOTIFY a dialog bar reflects back to the control that sent it (the class library's number).
    WmReflectNotify = 0xBC4E,
    // Registered messages take numbers from this one up.
    WmRegisteredFirst = 0xC000,
};

// The host's virtual-key codes that the controls look at.
enum VirtualKey : unsigned {
    VkLButton = 0x01,
    VkRButton = 0x02,
    VkMButton = 0x04,
    VkBack = 0x08,
    VkTab = 0x09,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkInsert = 0x2D,
    VkDelete = 0x2E,
};

// Mouse-message key flags in wParam.
enum MouseKeyFlag : unsigned {
    MkLButton = 0x0001,
    MkRButton = 0x0002,
    MkShift = 0x0004,
    MkControl = 0x0008,
    MkMButton = 0x0010,
};

// What WM_GETDLGCODE answers: the keys a control wants for itself.
enum DialogCode : unsigned {
    DlgcWantArrows = 0x0001,
    DlgcWantTab = 0x0002,
    DlgcWantAllKeys = 0x0004,
    DlgcWantChars = 0x0080,
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// One message as the queue holds it and the pre-translation sees it.
struct Message {
    Window* window = nullptr;
    unsigned id = WmNull;
    WParam wParam = 0;
    LParam lParam = 0;
};

// The header every WM_NOTIFY block begins with: the sending window, its id and the code.
struct NotifyHeader {
    Window* from = nullptr;
    int idFrom = 0;
    int code = 0;
};

// The number of a registered message: the same name (case ignored) always gives the same number.
unsigned registerWindowMessage(const std::string& name);

// The host's packing of two 16-bit halves into one parameter, and the halves back.
constexpr WParam makeWParam(unsigned low, unsigned high) {
    return static_cast<WParam>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}
constexpr LParam makeLParam(int low, int high) {
    return static_cast<LParam>(static_cast<std::uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr unsigned loWord(std::uintptr_t value) {
    return static_cast<unsigned>(value & 0xFFFF);
}
constexpr unsigned hiWord(std::uintptr_t value) {
    return static_cast<unsigned>((value >> 16) & 0xFFFF);
}
// A point packed into a mouse message's lParam (signed 16-bit halves).
constexpr Point pointFromLParam(LParam lParam) {
    const auto bits = static_cast<std::uintptr_t>(lParam);
    return {static_cast<std::int16_t>(loWord(bits)), static_cast<std::int16_t>(hiWord(bits))};
}
constexpr LParam lParamFromPoint(Point point) {
    return makeLParam(point.x, point.y);
}

// An object's address as a parameter and back.
template <typename T> LParam toLParam(T* object) {
    return reinterpret_cast<LParam>(object);
}
template <typename T> T* fromLParam(LParam lParam) {
    return reinterpret_cast<T*>(lParam);
}

} // namespace ui
