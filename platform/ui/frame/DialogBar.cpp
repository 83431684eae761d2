/*
 * Keeps every DialogBar in a registry in construction order, which layout and the host-service
 * snapshot both walk. create takes the window style from the high bits and the bar style from the
 * low word, builds the window and the description's controls, and then re-stacks the frame's bars.
 * layOutDialogBars moves each shown top-aligned bar of a frame to full client width, one below
 * another. windowProc sends child notifications back to the child that sent them.
 */
#include "ui/frame/DialogBar.h"

#include "shared/HostServices.h"
#include "ui/dialog/ControlKinds.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/frame/MainFrame.h"

#include <algorithm>

namespace ui {

namespace {

std::vector<DialogBar*>& bars() {
    // The vector is allocated once and never freed, so a bar destroyed during program exit still
    // finds the registry.
    static auto* made = new std::vector<DialogBar*>;
    return *made;
}

constexpr unsigned kBarStyleBits = 0xFFFF;

} // namespace

DialogBar::DialogBar() : Window(Deferred{}) {
    bars().push_back(this);
}

DialogBar::~DialogBar() {
    // The bar leaves the registry first, so later layouts and snapshots never reach it.
    std::erase(bars(), this);
    destroyWindow();
}

bool DialogBar::create(Window* frame, int templateId, unsigned style, int id) {
    const std::optional<DialogTemplate> description = findDialogResource(templateId);
    // A bar whose window exists already refuses a second create.
    if (!description || hasWindow())
        return false;
    Window& parent = frame ? *frame : mainFrame();
    m_barStyle = style & kBarStyleBits;
    m_height = description->rect.height();
    // The bar starts at the origin with the description's size; layOutDialogBars then moves a
    // shown top-aligned bar to its docked place.
    const Rect place{0, 0, description->rect.width(), m_height};
    if (!Window::create(&parent, place, id, style & ~kBarStyleBits, description->caption))
        return false;
    // The controls are made only after the window exists, because they are its children.
    m_controls = makeControls(*this, *description);
    layOutDialogBars(parent);
    return true;
}

LResult DialogBar::windowProc(unsigned message, WParam wParam, LParam lParam) {
    if (message == WmNotify) {
        const auto* header = fromLParam<NotifyHeader>(lParam);
        // Only notifications from direct children are reflected, and the child's answer is
        // returned as this bar's.
        if (header && header->from && header->from->parent() == this)
            return header->from->sendMessage(WmReflectNotify, wParam, lParam);
    }
    return Window::windowProc(message, wParam, lParam);
}

void showControlBar(DialogBar& bar, bool show, bool) {
    bar.showWindow(show);
    if (bar.parent())
        layOutDialogBars(*bar.parent());
}

void layOutDialogBars(const Window& frame) {
    const Rect area = frame.clientRect();
    int top = area.top;
    for (DialogBar* bar : bars()) {
        // Windowless bars, bars of another frame, bars without CbrsAlignTop and hidden bars are
        // skipped and take no height. With two shown top bars 30 and 20 high and the client top at
        // 0, they land at 0..30 and 30..50.
        if (!bar->hasWindow() || bar->parent() != &frame || !(bar->barStyle() & CbrsAlignTop) ||
            !(bar->style() & WsVisible))
            continue;
        bar->moveWindow({area.left, top, area.right, top + bar->barHeight()});
        top += bar->barHeight();
    }
}

const std::vector<DialogBar*>& dialogBars() {
    return bars();
}

namespace {

// Bars belong to the modules that made them and go with them; nothing to reset.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "dialog bars",
    .order = 109,
    .reset = shared::nothingToReset,
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            // Each bar gives one line, its id and its address, in registry order.
            for (const DialogBar* bar : bars())
                lines["dialog bars"].push_back(std::to_string(bar->id()) + " @ " +
                                               shared::snapshotAddress(bar));
        },
});

} // namespace

} // namespace ui
