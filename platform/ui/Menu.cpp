/*
 * Menus as trees of items, in which a popup owns its own copy of its submenu, handled without a
 * screen. trackPopupMenu records the texts shown and takes the choice from the scripted input
 * stream, naming a command by its readable text. It then either returns the id or sends it to the
 * owner as a command. Menus also go to and from a marked resource format, written depth first and
 * read back under a depth limit.
 */
#include "ui/Menu.h"

#include "os/Resources.h"
#include "shared/HostServices.h"
#include "shared/InputQueue.h"
#include "ui/Message.h"
#include "ui/ResourceBytes.h"
#include "ui/Window.h"

namespace ui {

namespace {

// The text as the user reads it: mnemonic marks dropped ("&&" is a literal "&"), ASCII lower-cased.
std::string readable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '&') {
            // A lone '&' marks the next letter and is dropped, as is a trailing one; "&&" skips
            // the second '&' and keeps one. So "&Save && Exit" reads "save & exit".
            if (i + 1 >= text.size() || text[i + 1] != '&')
                continue;
            ++i;
        }
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

bool isWord(const std::string& text, const char* word) {
    return readable(text) == word;
}

std::vector<TrackedMenu>& tracked() {
    static auto* menus = new std::vector<TrackedMenu>;
    return *menus;
}

// The id the next item of the stream chooses in the menu, taking the item when it answers the
// menu; 0 when the menu is dismissed.
unsigned takeChoice(const Menu& menu) {
    shared::InputQueue& queue = shared::InputQueue::instance();
    const shared::InputItem* item = queue.peek();
    if (!item)
        return 0;
    if (item->kind == shared::InputKind::Cancel) {
        queue.pop();
        return 0;
    }
    // "menu" and "choose" match in any case. Any other item, and a choice naming no enabled
    // command, stays in the queue for the next reader, and the menu counts as dismissed.
    if (item->kind != shared::InputKind::DialogAction || item->args.size() < 3 ||
        !isWord(item->args[0], "menu") || !isWord(item->args[1], "choose"))
        return 0;
    const unsigned id = menu.findCommand(item->args[2]);
    if (id == kNoMenuItem)
        return 0;
    queue.pop();
    return id;
}

constexpr std::string_view kMenuMark = "MNU1";
constexpr const char* kMenuResource = "MENU";

void writeItems(ResourceWriter& writer, const Menu& menu) {
    writer.number(static_cast<std::uint32_t>(menu.itemCount()));
    for (int i = 0; i < menu.itemCount(); ++i) {
        const unsigned flags = menu.itemState(i);
        writer.number(flags);
        // A popup's own id is written as 0, and its items follow its entry at once; that is how
        // the reader knows where they start.
        writer.number(flags & MfPopup ? 0 : menu.itemId(i));
        writer.text(menu.itemText(i));
        if (const Menu* popup = menu.subMenu(i))
            writeItems(writer, *popup);
    }
}

bool readItems(ResourceReader& reader, Menu& menu, int depth) {
    std::uint32_t count = 0;
    // Depth starts at 1 for the top menu, so nesting deeper than kMaxMenuDepth levels makes the
    // whole parse fail.
    if (depth > kMaxMenuDepth || !reader.number(count))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t flags = 0;
        std::uint32_t id = 0;
        std::string text;
        if (!reader.number(flags) || !reader.number(id) || !reader.text(text))
            return false;
        // The id read for a popup is not used; appendPopup keeps only its grayed and disabled
        // flags.
        if (flags & MfPopup) {
            Menu popup;
            if (!readItems(reader, popup, depth + 1))
                return false;
            menu.appendPopup(text, std::move(popup), flags);
        } else {
            menu.appendItem(flags, id, text);
        }
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> serializeMenu(const Menu& menu) {
    ResourceWriter writer(kMenuMark);
    writeItems(writer, menu);
    return writer.take();
}

std::optional<Menu> parseMenu(std::span<const std::uint8_t> bytes) {
    ResourceReader reader(bytes, kMenuMark);
    Menu menu;
    // Bytes left after the items also fail the parse, so the bytes must hold exactly one menu.
    if (!readItems(reader, menu, 1) || !reader.atEnd())
        return std::nullopt;
    return menu;
}

void addMenuResource(os::ResourceModule& module, int id, const Menu& menu) {
    module.add(kMenuResource, id, serializeMenu(menu));
}

std::optional<Menu> loadMenuResource(int id) {
    const std::vector<std::uint8_t>* bytes = os::searchResource(kMenuResource, id);
    if (!bytes)
        return std::nullopt;
    return parseMenu(*bytes);
}

Menu::Menu(const Menu& other) {
    *this = other;
}

Menu& Menu::operator=(const Menu& other) {
    if (this == &other)
        return *this;
    std::vector<Item> items;
    for (const Item& item : other.m_items)
        items.push_back(
            {item.id, item.text, item.flags, item.popup ? std::make_unique<Menu>(*item.popup) : nullptr});
    m_items = std::move(items);
    return *this;
}

void Menu::appendItem(unsigned flags, unsigned id, std::string_view text) {
    // A separator keeps no id, text or other flags. A plain item keeps only grayed, disabled and
    // checked, so an MfPopup passed here is dropped.
    if (flags & MfSeparator)
        m_items.push_back({0, {}, MfSeparator, nullptr});
    else
        m_items.push_back({id, std::string(text), flags & (MfGrayed | MfDisabled | MfChecked), nullptr});
}

void Menu::appendPopup(std::string_view text, Menu popup, unsigned flags) {
    m_items.push_back({0, std::string(text), (flags & (MfGrayed | MfDisabled)) | MfPopup,
                       std::make_unique<Menu>(std::move(popup))});
}

unsigned Menu::itemId(int position) const {
    // A popup has no command id, so it gives kNoMenuItem, as a position out of range does.
    if (position < 0 || position >= itemCount() || m_items[position].popup)
        return kNoMenuItem;
    return m_items[position].id;
}

std::string Menu::itemText(int position) const {
    return position < 0 || position >= itemCount() ? std::string() : m_items[position].text;
}

unsigned Menu::itemState(int position) const {
    return position < 0 || position >= itemCount() ? kNoMenuItem : m_items[position].flags;
}

Menu* Menu::subMenu(int position) {
    return position < 0 || position >= itemCount() ? nullptr : m_items[position].popup.get();
}

const Menu* Menu::subMenu(int position) const {
    return position < 0 || position >= itemCount() ? nullptr : m_items[position].popup.get();
}

// By position, only this menu's own items count. By command, the search goes depth first into
// popups, so the first match in item order wins, and a separator never matches.
Menu::Item* Menu::itemOf(unsigned item, unsigned flags) {
    if (flags & MfByPosition)
        return item < m_items.size() ? &m_items[item] : nullptr;
    for (Item& entry : m_items) {
        if (entry.popup) {
            if (Item* found = entry.popup->itemOf(item, flags))
                return found;
        } else if (!(entry.flags & MfSeparator) && entry.id == item) {
            return &entry;
        }
    }
    return nullptr;
}

unsigned Menu::enableItem(unsigned item, unsigned flags) {
    Item* entry = itemOf(item, flags);
    if (!entry)
        return kNoMenuItem;
    // Gives back the grayed and disabled bits held before. So enableItem(id, MfGrayed) on an
    // enabled item returns 0 and leaves the item grayed.
    const unsigned before = entry->flags & (MfGrayed | MfDisabled);
    entry->flags = (entry->flags & ~(MfGrayed | MfDisabled)) | (flags & (MfGrayed | MfDisabled));
    return before;
}

unsigned Menu::checkItem(unsigned item, unsigned flags) {
    Item* entry = itemOf(item, flags);
    if (!entry)
        return kNoMenuItem;
    const unsigned before = entry->flags & MfChecked;
    entry->flags = (entry->flags & ~MfChecked) | (flags & MfChecked);
    return before;
}

// A grayed or disabled popup hides all its items. Matching ignores marks and ASCII case, so "save"
// finds "&Save".
unsigned Menu::findCommand(std::string_view text) const {
    const std::string wanted = readable(text);
    for (const Item& item : m_items) {
        if (item.flags & (MfGrayed | MfDisabled | MfSeparator))
            continue;
        if (item.popup) {
            if (const unsigned id = item.popup->findCommand(text); id != kNoMenuItem)
                return id;
        } else if (readable(item.text) == wanted) {
            return item.id;
        }
    }
    return kNoMenuItem;
}

unsigned Menu::trackPopupMenu(unsigned flags, int, int, Window* owner) {
    TrackedMenu shown;
    for (const Item& item : m_items)
        shown.items.push_back(item.text);
    // Every call is recorded, whether dismissed or not, with its items' texts and the id chosen.
    shown.chosen = takeChoice(*this);
    tracked().push_back(shown);
    // With TpmReturnCmd the id comes back and nothing is sent. Otherwise the result is 1 when a
    // command was chosen, and it is sent as WmCommand to an owner if there is one.
    if (flags & TpmReturnCmd)
        return shown.chosen;
    if (shown.chosen == 0)
        return 0;
    if (owner)
        owner->sendMessage(WmCommand, makeWParam(shown.chosen, 0), 0);
    return 1;
}

const std::vector<TrackedMenu>& trackedPopupMenus() {
    return tracked();
}

void clearTrackedPopupMenus() {
    tracked().clear();
}

namespace {

// The host-service reset empties the list of tracked menus; no snapshot is kept.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "popup menus tracked",
    .order = 102,
    .reset = clearTrackedPopupMenus,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
