/*
 * Turns scripted user items into actions on the controls of shown palette sets and dialog bars.
 * performPaletteAction and performBarAction each collect the shown windows as ActionScopes, in
 * order, and pass them to actInside, which reads the action, finds the first visible control of
 * that id, performs it, and records any refusal among the rejected user actions. A "show" on
 * palette sets is answered by showPalettes with a printed listing instead. clickPaletteTab makes a
 * named palette active, and paletteSetListing describes every set that has a window.
 */
#include "ui/frame/PaletteActions.h"

#include "os/AsciiCase.h"
#include "ui/dialog/ControlListing.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/frame/DialogBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PaletteSet.h"

#include <algorithm>

namespace ui {

namespace {

// Floating leaves the switch and shares the final return.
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
    // The children are walked from the end so that the ids come out in creation order.
    for (auto each = window.children().rbegin(); each != window.children().rend(); ++each)
        if (!dynamic_cast<const Palette*>(*each))
            ids += " " + std::to_string((*each)->id());
    return ids;
}

// A window searched for the control of a dialog action, with how messages name it.
struct ActionScope {
    Window* window;
    std::string name;
};

// Performs the action of the item's arguments from `first` on (control, action, value) on the
// first control of that id found in the scopes, each searched depth first. When none has it, the
// refusal names what was searched (`none`) and says why (`notFound`).
std::optional<std::string> actInside(const shared::InputItem& item, std::size_t first,
                                     const std::vector<ActionScope>& scopes, const std::string& none,
                                     const std::string& notFound) {
    // Bar actions pass `first` as 1, so the bar's own id in the first argument is skipped.
    const UserAction act = userActionOf(item, first);
    // Starts as the general description and is narrowed to the scope where the control was found,
    // so a refusal from the control itself names that scope.
    std::string where = none;
    // Records the rejection first, then returns the reason as it was stored, so the caller gets
    // the same text the record holds.
    const auto refuse = [&](const std::string& why) {
        rejectUserAction(item, where, act, why);
        return std::optional<std::string>(rejectedUserActions().back().reason);
    };
    if (act.action.empty())
        return refuse("a dialog action needs a control and an action");
    // These go to the main frame and search no scope, so they work even when no set or bar is
    // shown.
    if (isControlFreeAction(act.action)) {
        if (!performGenericAction(mainFrame(), act.action, act.value))
            return refuse("the value is not one it takes");
        return std::nullopt;
    }
    // A control that is no whole number leaves `id` empty; every scope then yields null and the
    // refusal is `notFound`.
    const std::optional<int> id = wholeNumber(act.control);
    Window* target = nullptr;
    for (const ActionScope& scope : scopes) {
        target = id ? findVisibleControl(*scope.window, *id) : nullptr;
        if (target) {
            where = scope.name;
            break;
        }
    }
    if (!target)
        return refuse(notFound);
    // actOnControl returns a reason only when the control refuses the action.
    if (std::optional<std::string> refused = actOnControl(*target, act.action, act.value))
        return refuse(*refused);
    return std::nullopt;
}

// The user looks at the shown palette sets (`*`), or at the first control of that id in them, the
// one an action would reach when it shows; false when none has it.
bool showPalettes(const std::vector<ActionScope>& shown, const std::string& control) {
    std::string lines;
    // With `*` every shown set is listed and the result is always true, even when nothing shows
    // and the listing is empty.
    if (control == "*") {
        for (const ActionScope& scope : shown)
            lines += controlListing(*scope.window);
    } else if (const std::optional<int> id = wholeNumber(control)) {
        for (const ActionScope& scope : shown)
            if (const Window* found = findVisibleControl(*scope.window, *id)) {
                lines = controlListing(*found);
                break;
            }
        // Only when no shown set has a visible control of that id is the first hidden one, in set
        // order, listed instead.
        for (std::size_t i = 0; lines.empty() && i < shown.size(); ++i)
            if (const Window* found = findControl(*shown[i].window, *id))
                lines = controlListing(*found);
    }
    if (control != "*" && lines.empty())
        return false;
    printListing("palette sets", "palette sets", lines);
    return true;
}

} // namespace

std::optional<std::string> performPaletteAction(const shared::InputItem& item) {
    std::vector<ActionScope> shown;
    for (PaletteSet* set : paletteSets())
        if (set->hasWindow() && set->isVisible())
            shown.push_back({set, "palette set \"" + set->name() + "\""});
    // A "show" is answered here only when showPalettes succeeds; otherwise it goes on to
    // actInside, which then tries to perform it as an ordinary action.
    if (const UserAction act = userActionOf(item);
        os::equalsIgnoringCase(act.action, "show") && showPalettes(shown, act.control))
        return std::nullopt;
    return actInside(item, 0, shown, "the shown palettes",
                     "no dialog is open and no shown palette has that control");
}

std::optional<std::string> performBarAction(const shared::InputItem& item) {
    // With no arguments the bar is empty; any bar text that wholeNumber does not read leaves `id`
    // empty and matches no bar.
    const std::string bar = item.args.empty() ? std::string{} : item.args.front();
    const std::optional<int> id = wholeNumber(bar);
    std::vector<ActionScope> shown;
    for (DialogBar* candidate : dialogBars())
        if (id && candidate->hasWindow() && candidate->isVisible() && candidate->id() == *id)
            shown.push_back({candidate, "dialog bar " + bar});
    // The two refusals tell apart a bar that is not shown from a shown bar without the control.
    return actInside(item, 1, shown, "dialog bar " + bar,
                     shown.empty() ? "no such bar is shown" : "no such control");
}

std::optional<std::string> clickPaletteTab(const std::string& setName, const std::string& paletteName) {
    // Only the first shown set of that name is tried: the loop returns after it, so a later set
    // with the same name is never reached.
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
        // Hidden sets are listed too; only sets without a window are left out.
        if (!set->hasWindow())
            continue;
        text += "palette set \"" + set->name() + "\": " + (set->isVisible() ? "shown" : "hidden") + ", " +
                sideName(set->dockSide()) + ", opacity " + std::to_string(set->opacity()) + "\n";
        for (int i = 0; i < set->paletteCount(); ++i) {
            const Palette* palette = set->palette(i);
            text += "  palette \"" + palette->name() + "\"" +
                    (palette == set->activePalette() ? " active" : "") + ":" + childIds(*palette) + "\n";
        }
        // childIds skips palettes, so a palette's id appears only on its own line, never among the
        // set's controls.
        if (const std::string own = childIds(*set); !own.empty())
            text += "  controls:" + own + "\n";
    }
    return text;
}

} // namespace ui
