#include "ui/frame/PaletteActions.h"

#include "ui/dialog/ScriptedUser.h"
#include "ui/frame/DialogBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PaletteSet.h"

#include <algorithm>

namespace ui {

namespace {

std::string sideName(DockSide side) {
    switch (side) {
    case DockSide::Left:
        return "docked left";
    case DockSide::Top:
        return "docked top";
    case DockSide::Right:
        return "docked right";
    case DockSide::Bottom:
        return "docked bottom";
    case DockSide::Floating:
        break;
    }
    return "floating";
}

// The ids of the window's children in creation order, leaving out those that are palettes.
std::string childIds(const Window& window) {
    std::string ids;
    for (auto each = window.children().rbegin(); each != window.children().rend(); ++each)
        if (!dynamic_cast<const Palette*>(*each))
            ids += " " + std::to_string((*each)->id());
    return ids;
}

// Performs the action of `args` from `first` on (control, action, value) on the control found in the
// windows given, each searched depth first; `where` says what was searched, for the refusal.
std::optional<std::string> actInside(const shared::InputItem& item, std::size_t first,
                                     const std::vector<Window*>& windows, const std::string& where) {
    const auto refuse = [&item](std::string reason) {
        rejectUserAction(item, reason);
        return std::optional<std::string>(std::move(reason));
    };
    if (item.args.size() < first + 2)
        return refuse("a dialog action needs a control and an action");
    const std::string& name = item.args[first];
    const std::string& action = item.args[first + 1];
    const std::string value = item.args.size() > first + 2 ? item.args[first + 2] : std::string{};
    if (isControlFreeAction(action)) {
        if (!performGenericAction(mainFrame(), action, value))
            return refuse("bad value for " + action);
        return std::nullopt;
    }
    const std::optional<int> id = wholeNumber(name);
    Window* target = nullptr;
    for (Window* window : windows)
        if (id && !target)
            target = findVisibleControl(*window, *id);
    if (!target)
        return refuse("no " + where + " has a control \"" + name + "\"");
    if (std::optional<std::string> refused = actOnControl(*target, name, action, value))
        return refuse(std::move(*refused));
    return std::nullopt;
}

} // namespace

std::optional<std::string> performPaletteAction(const shared::InputItem& item) {
    std::vector<Window*> shown;
    for (PaletteSet* set : paletteSets())
        if (set->hasWindow() && set->isVisible())
            shown.push_back(set);
    return actInside(item, 0, shown, "dialog or shown palette");
}

std::optional<std::string> performBarAction(const shared::InputItem& item) {
    const std::string bar = item.args.empty() ? std::string{} : item.args.front();
    const std::optional<int> id = wholeNumber(bar);
    std::vector<Window*> shown;
    for (DialogBar* candidate : dialogBars())
        if (id && candidate->hasWindow() && candidate->isVisible() && candidate->id() == *id)
            shown.push_back(candidate);
    return actInside(item, 1, shown, "shown dialog bar " + bar);
}

std::optional<std::string> clickPaletteTab(const std::string& setName, const std::string& paletteName) {
    for (PaletteSet* set : paletteSets()) {
        if (!set->hasWindow() || !set->isVisible() || set->name() != setName)
            continue;
        for (int i = 0; i < set->paletteCount(); ++i)
            if (set->palette(i)->name() == paletteName) {
                set->setActivePalette(i);
                return std::nullopt;
            }
        return "the palette set \"" + setName + "\" has no palette \"" + paletteName + "\"";
    }
    return "no shown palette set is named \"" + setName + "\"";
}

std::string paletteSetListing() {
    std::string text;
    for (const PaletteSet* set : paletteSets()) {
        if (!set->hasWindow())
            continue;
        text += "palette set \"" + set->name() + "\": " + (set->isVisible() ? "shown" : "hidden") + ", " +
                sideName(set->dockSide()) + ", opacity " + std::to_string(set->opacity()) + "\n";
        for (int i = 0; i < set->paletteCount(); ++i) {
            const Palette* palette = set->palette(i);
            text += "  palette \"" + palette->name() + "\"" +
                    (palette == set->activePalette() ? " active" : "") + ":" + childIds(*palette) + "\n";
        }
        if (const std::string own = childIds(*set); !own.empty())
            text += "  controls:" + own + "\n";
    }
    return text;
}

} // namespace ui
