/*
 * Tracks the keys and mouse buttons the scripted user holds, maps key names to virtual keys,
 * converts between UTF-8 and code points, and delivers key and character messages through
 * dispatchMessage. isKeyDown, setKeyDown and mouseKeyFlags all read or write one set. releaseKeys
 * empties it and is registered as a host-service reset, so each run starts with nothing held.
 * pressKey and typeText check isWindow after each dispatch, since a handler may destroy the
 * window.
 */
#include "ui/dialog/Keyboard.h"

#include "os/AsciiCase.h"
#include "os/Utf16.h"
#include "shared/HostServices.h"
#include "ui/Message.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"
#include "ui/dialog/ScriptedUser.h"

#include <array>
#include <set>
#include <utility>

namespace ui {

namespace {

// A set, not a count: pressing a key twice and releasing it once leaves it up.
std::set<unsigned>& keysDown() {
    static auto* keys = new std::set<unsigned>;
    return *keys;
}

struct KeyName {
    const char* name;
    unsigned key;
};

// Names are upper case because lookup compares the upper-cased name; RETURN and ENTER both give
// VkReturn.
constexpr std::array kKeyNames{
    KeyName{"RETURN", VkReturn}, KeyName{"ENTER", VkReturn}, KeyName{"ESCAPE", VkEscape},
    KeyName{"TAB", VkTab},       KeyName{"UP", VkUp},        KeyName{"DOWN", VkDown},
    KeyName{"LEFT", VkLeft},     KeyName{"RIGHT", VkRight},  KeyName{"DELETE", VkDelete},
    KeyName{"INSERT", VkInsert}, KeyName{"BACK", VkBack},    KeyName{"PRIOR", VkPrior},
    KeyName{"NEXT", VkNext},     KeyName{"HOME", VkHome},    KeyName{"END", VkEnd},
    KeyName{"SPACE", VkSpace},   KeyName{"SHIFT", VkShift},  KeyName{"CONTROL", VkControl},
};

// The repeat count and the key-up transition bits of the host's key messages.
constexpr LParam kKeyDownBits = 1;
constexpr LParam kKeyUpBits = 0xC0000001;

// The host's first function key; F1 to F12 follow it.
constexpr unsigned kVkF1 = 0x70;

} // namespace

bool isKeyDown(unsigned virtualKey) {
    return keysDown().contains(virtualKey);
}

void setKeyDown(unsigned virtualKey, bool down) {
    if (down)
        keysDown().insert(virtualKey);
    else
        keysDown().erase(virtualKey);
}

void releaseKeys() {
    keysDown().clear();
}

unsigned mouseKeyFlags() {
    // With the left button and Control held, the result is MkLButton | MkControl; held keys
    // outside this table add nothing.
    constexpr std::array<std::pair<unsigned, unsigned>, 5> kFlags{{
        {VkLButton, MkLButton},
        {VkRButton, MkRButton},
        {VkMButton, MkMButton},
        {VkShift, MkShift},
        {VkControl, MkControl},
    }};
    unsigned flags = 0;
    for (const auto& [key, flag] : kFlags)
        if (isKeyDown(key))
            flags |= flag;
    return flags;
}

unsigned virtualKeyFromName(std::string_view name) {
    // A number of two or more characters is the virtual key itself, so "13" gives 13, while a
    // single digit falls through to the digit key, so "7" gives 55; zero or negative numbers give
    // 0.
    if (const std::optional<int> number = wholeNumber(name); number && name.size() > 1)
        return *number > 0 ? static_cast<unsigned>(*number) : 0u;
    const std::string upper = os::upperAscii(std::string(name));
    for (const KeyName& key : kKeyNames)
        if (upper == key.name)
            return key.key;
    // Letters map to their upper-case code, so "a" and "A" both give 65; a lone "F" is the letter,
    // not a function key.
    if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'Z') || (upper[0] >= '0' && upper[0] <= '9')))
        return static_cast<unsigned char>(upper[0]);
    // "F5" gives kVkF1 + 4; "F0", "F13" or "Fx" fall through to 0.
    if (upper.size() > 1 && upper[0] == 'F') {
        const std::optional<int> function = wholeNumber(std::string_view(upper).substr(1));
        if (function && *function >= 1 && *function <= 12)
            return kVkF1 + static_cast<unsigned>(*function) - 1;
    }
    return 0;
}

std::vector<unsigned> characterCodes(std::string_view utf8) {
    const std::u16string units = os::utf8ToUtf16(utf8);
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const unsigned unit = units[i];
        // A high surrogate joins the following unit: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size()) {
            codes.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
            ++i;
        } else {
            codes.push_back(unit);
        }
    }
    return codes;
}

std::string characterText(unsigned code) {
    if (code < 0x10000)
        return os::utf16ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
    // The inverse of characterCodes: 0x1F600 has offset 0xF600, giving D83D then DE00.
    const unsigned offset = code - 0x10000;
    const std::u16string pair{static_cast<char16_t>(0xD800 + (offset >> 10)),
                              static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
    return os::utf16ToUtf8(pair);
}

// A key may end the window it went to (an in-place editor closes and deletes itself on Enter), so
// nothing more is sent to a window that is gone.
void pressKey(Window& window, unsigned virtualKey) {
    Message down{&window, WmKeyDown, virtualKey, kKeyDownBits};
    // Only when dispatchMessage returns true for the key-down does a character message follow.
    const bool translated = dispatchMessage(down);
    if (!isWindow(&window))
        return;
    // Arrows, letters and other keys get no WM_CHAR here; text goes through typeText.
    const bool typesCharacter = virtualKey == VkBack || virtualKey == VkTab || virtualKey == VkReturn ||
                                virtualKey == VkEscape || virtualKey == VkSpace;
    if (translated && typesCharacter) {
        Message character{&window, WmChar, virtualKey, kKeyDownBits};
        dispatchMessage(character);
        if (!isWindow(&window))
            return;
    }
    Message up{&window, WmKeyUp, virtualKey, kKeyUpBits};
    dispatchMessage(up);
}

void typeText(Window& window, std::string_view utf8) {
    // Each character goes as WM_CHAR alone, with no key-down or key-up, and the window is checked
    // before each so one that closes stops the rest.
    for (const unsigned code : characterCodes(utf8)) {
        if (!isWindow(&window))
            return;
        Message message{&window, WmChar, code, kKeyDownBits};
        dispatchMessage(message);
    }
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "keys held down",
    .order = 106,
    .reset = releaseKeys,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
