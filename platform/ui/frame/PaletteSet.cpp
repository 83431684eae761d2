/*
 * Keeps every PaletteSet object in a list, in the order they were made, and links sets to their
 * palettes in both directions. addPalette sets the palette's set and appends it, and each
 * destructor clears the other side's pointer to it, so neither side keeps a pointer to an object
 * that is gone. The active palette is shown and fitted to the set's client area when it is made
 * active and on each WM_SIZE of the set; a palette fits its hosted dialog the same way. Docking
 * moves the set's window inside its parent's client area.
 */
#include "ui/frame/PaletteSet.h"

#include "shared/HostServices.h"
#include "ui/dialog/Dialog.h"
#include "ui/frame/MainFrame.h"

#include <algorithm>

namespace ui {

namespace {

std::vector<PaletteSet*>& sets() {
    // Allocated and never deleted, so the list stays usable while sets with static lifetime are
    // destroyed at process end.
    static auto* made = new std::vector<PaletteSet*>;
    return *made;
}

} // namespace

Palette::~Palette() {
    if (m_set) {
        // A set whose active palette goes has none active until setActivePalette, or until the
        // next addPalette makes the added one active.
        std::erase(m_set->m_palettes, this);
        if (m_set->m_active == this)
            m_set->m_active = nullptr;
    }
    destroyWindow();
}

bool Palette::create(PaletteSet& set, std::string name) {
    if (!set.hasWindow())
        return false;
    const Rect client = set.clientRect();
    return Window::create(&set, client, 0, WsChild, std::move(name));
}

bool Palette::hostDialog(Dialog& dialog) {
    if (!hasWindow() || !dialog.createModeless())
        return false;
    // A dialog that ended up with another parent is destroyed, so a false return leaves no window
    // of it behind.
    if (dialog.parent() != this) {
        dialog.destroyWindow();
        return false;
    }
    m_hosted = &dialog;
    dialog.moveWindow(clientRect());
    dialog.showWindow(true);
    return true;
}

Dialog* Palette::hostedDialog() const {
    // Compared with the live children only, so a dialog destroyed before the palette is never used.
    const std::vector<Window*>& live = children();
    return m_hosted && std::ranges::find(live, m_hosted) != live.end() ? m_hosted : nullptr;
}

LResult Palette::windowProc(unsigned message, WParam wParam, LParam lParam) {
    if (message == WmSize)
        if (Dialog* dialog = hostedDialog())
            dialog->moveWindow(clientRect());
    return Window::windowProc(message, wParam, lParam);
}

PaletteSet::PaletteSet() : Window(Deferred{}) {
    // Registered before any window exists, so paletteSets also holds sets that were never created;
    // the listing filters on hasWindow.
    sets().push_back(this);
}

PaletteSet::~PaletteSet() {
    std::erase(sets(), this);
    // Palettes that outlive the set must not reach back into it from their own destructors.
    for (Palette* palette : m_palettes)
        palette->m_set = nullptr;
    destroyWindow();
}

bool PaletteSet::create(std::string name, unsigned style, const Rect& rect, Window* parent,
                        unsigned setStyle) {
    // The set style is kept even when creation fails.
    m_setStyle = setStyle;
    return Window::create(parent ? parent : &mainFrame(), rect, 0, style, std::move(name));
}

int PaletteSet::addPalette(Palette& palette) {
    if (!palette.hasWindow() || palette.parent() != this || palette.m_set)
        return -1;
    palette.m_set = this;
    m_palettes.push_back(&palette);
    // Only the first palette added becomes active; later ones stay hidden. The index returned is
    // the palette's position: a third palette added returns 2.
    if (!m_active)
        setActivePalette(palette);
    return paletteCount() - 1;
}

Palette* PaletteSet::palette(int index) const {
    return index >= 0 && index < paletteCount() ? m_palettes[static_cast<std::size_t>(index)] : nullptr;
}

bool PaletteSet::setActivePalette(Palette& palette) {
    if (palette.m_set != this)
        return false;
    // Making the active palette active again does not hide it; it is only laid out and shown
    // again.
    if (m_active && m_active != &palette)
        m_active->showWindow(false);
    m_active = &palette;
    layOutActivePalette();
    palette.showWindow(true);
    return true;
}

bool PaletteSet::setActivePalette(int index) {
    Palette* chosen = palette(index);
    return chosen && setActivePalette(*chosen);
}

void PaletteSet::restoreControlBar(DockSide defaultSide) {
    // Marked restored even when docking is not enabled and dockControlBar changes nothing.
    m_restored = true;
    dockControlBar(defaultSide);
}

bool PaletteSet::dockControlBar(DockSide side) {
    if (m_dockingStyle == 0 || !hasWindow())
        return false;
    m_dockSide = side;
    const Rect area = parent()->clientRect();
    // The current rectangle in the parent's client coordinates keeps the width or height; a set
    // 200 wide docked Right in an area from 0 to 1000 spans 800 to 1000.
    const Rect now = parent()->screenToClient(windowRect());
    switch (side) {
    case DockSide::Floating:
        moveWindow(m_floatingRect);
        break;
    case DockSide::Left:
        moveWindow({area.left, area.top, area.left + now.width(), area.bottom});
        break;
    case DockSide::Right:
        moveWindow({area.right - now.width(), area.top, area.right, area.bottom});
        break;
    case DockSide::Top:
        moveWindow({area.left, area.top, area.right, area.top + now.height()});
        break;
    case DockSide::Bottom:
        moveWindow({area.left, area.bottom - now.height(), area.right, area.bottom});
        break;
    }
    return true;
}

bool PaletteSet::setOpacity(int opacity) {
    // Both ends are accepted: 0 and 100 are valid, -1 and 101 are not.
    if (opacity < 0 || opacity > kOpaque)
        return false;
    m_opacity = opacity;
    return true;
}

LResult PaletteSet::windowProc(unsigned message, WParam wParam, LParam lParam) {
    if (message == WmSize)
        layOutActivePalette();
    return Window::windowProc(message, wParam, lParam);
}

void PaletteSet::layOutActivePalette() {
    if (m_active && m_active->hasWindow())
        m_active->moveWindow(clientRect());
}

const std::vector<PaletteSet*>& paletteSets() {
    return sets();
}

namespace {

// Palette sets belong to the modules that made them and go with them; nothing to reset.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "palette sets",
    .order = 109,
    .reset = shared::nothingToReset,
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            // Lists every set made, with or without a window.
            for (const PaletteSet* set : sets())
                lines["palette sets"].push_back(set->name() + " @ " + shared::snapshotAddress(set));
        },
});

} // namespace

} // namespace ui
