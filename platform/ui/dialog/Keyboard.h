#pragma once
// The keyboard as the scripted user drives it: the modifier keys the user holds down, the host's
// names of virtual keys, and characters as WM_CHAR carries them (one Unicode code point each).

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Window;

// Whether the scripted user holds the key or mouse button down (Shift, Control, VkLButton, ...);
// handlers ask here as they would ask the host's key state.
bool isKeyDown(unsigned virtualKey);
void setKeyDown(unsigned virtualKey, bool down);
// Releases every key held down (a new script or test starts with none).
void releaseKeys();
// The flags a mouse message carries for the mouse buttons and the Shift and Control keys held down.
unsigned mouseKeyFlags();

// The virtual key of a key name (Return, Escape, Tab, Up, Down, Left, Right, Delete, Insert, Back,
// Prior, Next, Home, End, Space, Shift, Control, F1 to F12; case ignored), a single letter or digit,
// or a decimal number; 0 when the name is none of these.
unsigned virtualKeyFromName(std::string_view name);

// The code points of a UTF-8 text (a byte that is not UTF-8 gives U+FFFD), and one code point back
// as UTF-8.
std::vector<unsigned> characterCodes(std::string_view utf8);
std::string characterText(unsigned code);

// Dispatches WM_KEYDOWN then WM_KEYUP with the key to the window, and WM_CHAR for each character of
// the text, through dispatchMessage (so pre-translation sees them first), as the keyboard would.
// A key that types a character (Backspace, Tab, Enter, Escape, Space) gives it as WM_CHAR between
// its down and up, unless pre-translation swallowed the key-down, as the host's translation does.
void pressKey(Window& window, unsigned virtualKey);
void typeText(Window& window, std::string_view utf8);

} // namespace ui
