#pragma once
// Menus: items with a command id, a text and a state (grey, checked), separators, and pop-up
// items that open a menu of their own. Nothing is shown: a pop-up menu opened with
// trackPopupMenu takes the user's choice from the one ordered input stream, `@dlg menu choose
// TEXT` (an item of that text anywhere in the menu or its pop-ups; `&` mnemonics and letter case
// ignored; a grey item or a pop-up is not a choice). `*cancel*` dismisses the menu; any other
// item, and the end of the stream, dismisses it too and stays for whoever reads next. Every menu
// tracked is recorded with what was chosen.
//
// A module keeps its menus among its resources, as the "MENU" resource of an id, and loads one
// through the current-resource-module stack, as it does its dialogs.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace os {
class ResourceModule;
}

namespace ui {

class Window;

// Item flags and states (combined with |).
enum MenuFlag : unsigned {
    MfString = 0x0,
    MfEnabled = 0x0,
    MfUnchecked = 0x0,
    MfGrayed = 0x1,
    MfDisabled = 0x2,
    MfChecked = 0x8,
    MfPopup = 0x10,
    MfByCommand = 0x0,
    MfByPosition = 0x400,
    MfSeparator = 0x800,
};

// trackPopupMenu flags: without TpmReturnCmd the chosen id goes to the owner as WM_COMMAND.
enum TrackPopupFlag : unsigned {
    TpmLeftAlign = 0x0,
    TpmLeftButton = 0x0,
    TpmRightButton = 0x2,
    TpmReturnCmd = 0x100,
};

// What an item lookup answers for no such item.
inline constexpr unsigned kNoMenuItem = 0xFFFFFFFFu;

class Menu {
public:
    Menu() = default;
    Menu(const Menu& other);
    Menu& operator=(const Menu& other);
    Menu(Menu&&) noexcept = default;
    Menu& operator=(Menu&&) noexcept = default;

    // Appends a command item (MfGrayed, MfChecked), or a separator (MfSeparator: id and text unused).
    void appendItem(unsigned flags, unsigned id = 0, std::string_view text = {});
    // Appends a pop-up item that opens `popup`.
    void appendPopup(std::string_view text, Menu popup, unsigned flags = 0);
    void removeAll() { m_items.clear(); }

    int itemCount() const { return static_cast<int>(m_items.size()); }
    // The command id of the item at the position: 0 for a separator, kNoMenuItem for a pop-up or a
    // position out of range.
    unsigned itemId(int position) const;
    std::string itemText(int position) const;
    // The flags of the item at the position (MfGrayed, MfChecked, MfPopup, MfSeparator), or kNoMenuItem.
    unsigned itemState(int position) const;
    // The menu a pop-up item opens; null for other items.
    Menu* subMenu(int position);
    const Menu* subMenu(int position) const;

    // Grey or enable, check or uncheck an item by command id (searched through the pop-ups) or by
    // position (MfByPosition); the previous state (MfGrayed or MfChecked set or not), or
    // kNoMenuItem when there is no such item.
    unsigned enableItem(unsigned item, unsigned flags);
    unsigned checkItem(unsigned item, unsigned flags);

    // The command id of the enabled command item of that text, here or in a pop-up (`&` and case
    // ignored); kNoMenuItem when none is.
    unsigned findCommand(std::string_view text) const;

    // Shows the menu as a pop-up and takes the user's choice from the input stream. With
    // TpmReturnCmd returns the chosen id (0 when dismissed); else sends WM_COMMAND with the id to
    // the owner and returns nonzero when an item was chosen.
    unsigned trackPopupMenu(unsigned flags, int x, int y, Window* owner);

private:
    struct Item {
        unsigned id = 0;
        std::string text;
        unsigned flags = 0;
        std::unique_ptr<Menu> popup;
    };
    Item* itemOf(unsigned item, unsigned flags);
    std::vector<Item> m_items;
};

// The menu as the bytes of a "MENU" resource, and back (nothing for bytes that are not a menu,
// or that nest pop-ups deeper than kMaxMenuDepth).
inline constexpr int kMaxMenuDepth = 16;
std::vector<std::uint8_t> serializeMenu(const Menu& menu);
std::optional<Menu> parseMenu(std::span<const std::uint8_t> bytes);

// Stores the menu as the module's "MENU" resource of that id.
void addMenuResource(os::ResourceModule& module, int id, const Menu& menu);
// The menu of that id (`LoadMenu`): the current resource module's first, then any module's.
std::optional<Menu> loadMenuResource(int id);

// One pop-up menu as it was tracked: the texts of its top items and the id chosen (0 for none).
struct TrackedMenu {
    std::vector<std::string> items;
    unsigned chosen = 0;
};
const std::vector<TrackedMenu>& trackedPopupMenus();
void clearTrackedPopupMenus();

} // namespace ui
