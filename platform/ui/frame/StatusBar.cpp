/*
 * StatusBar::application is one bar that is never destroyed. Its panes are kept in display order
 * as plain pointers; the bar owns only its host pane, which stays first while its text is not
 * empty. Modules insert and remove their own panes. paneRect places the visible panes side by side
 * from the left, clickPane passes a click to the pane's handler, and reset leaves only the host
 * pane with its default text.
 */
#include "ui/frame/StatusBar.h"

#include "shared/HostServices.h"
#include "ui/dc/Font.h"

#include <algorithm>

namespace ui {

// By default a click does nothing.
void StatusPane::onLButtonDown(unsigned, Point) {}
void StatusPane::onRButtonDown(unsigned, Point) {}
void StatusPane::onLButtonDblClk(unsigned, Point) {}

StatusBar& StatusBar::application() {
    // Never destroyed: modules may still hold panes as the process ends.
    static auto* bar = new StatusBar;
    return *bar;
}

StatusBar::StatusBar() : m_hostPane(std::make_unique<StatusPane>()) {
    // The reset puts the host pane in the bar with its default text.
    reset();
}

void StatusBar::setHostPaneText(std::string text) {
    // Taking the host pane out and inserting it again keeps it first: with panes [A, host], new
    // text gives [host, A]. Empty text leaves it out of the bar.
    std::erase(m_panes, m_hostPane.get());
    m_hostPane->setText(std::move(text));
    if (!m_hostPane->text().empty())
        m_panes.insert(m_panes.begin(), m_hostPane.get());
    update();
}

const StatusPane* StatusBar::hostPane() const {
    return indexOf(m_hostPane.get()) < 0 ? nullptr : m_hostPane.get();
}

StatusPane* StatusBar::pane(int index) const {
    return index >= 0 && index < paneCount() ? m_panes[static_cast<std::size_t>(index)] : nullptr;
}

int StatusBar::indexOf(const StatusPane* pane) const {
    const auto found = std::ranges::find(m_panes, pane);
    return found == m_panes.end() ? -1 : static_cast<int>(found - m_panes.begin());
}

StatusPane* StatusBar::findPane(std::string_view text) const {
    const auto found =
        std::ranges::find_if(m_panes, [text](const StatusPane* p) { return p->text() == text; });
    return found == m_panes.end() ? nullptr : *found;
}

bool StatusBar::insertPane(int index, StatusPane* pane, bool update) {
    // A pane already in the bar is refused; an index equal to paneCount appends.
    if (!pane || indexOf(pane) >= 0 || index < 0 || index > paneCount())
        return false;
    m_panes.insert(m_panes.begin() + index, pane);
    if (update)
        this->update();
    return true;
}

bool StatusBar::removePane(StatusPane* pane, bool update) {
    // The host pane cannot be removed here; only emptying its text takes it out.
    if (pane == m_hostPane.get() || indexOf(pane) < 0)
        return false;
    std::erase(m_panes, pane);
    if (update)
        this->update();
    return true;
}

bool StatusBar::removePane(int index, bool update) {
    StatusPane* found = pane(index);
    return found && removePane(found, update);
}

int StatusBar::textWidth(std::string_view text) const {
    return textExtent(defaultGuiFont(), std::string(text)).width;
}

Rect StatusBar::paneRect(int index) const {
    const StatusPane* wanted = pane(index);
    if (!wanted || !wanted->isVisible())
        return {};
    int left = 0;
    for (const StatusPane* each : m_panes) {
        if (!each->isVisible())
            continue;
        // Hidden panes take no room; a visible pane is as wide as its minimum or its text,
        // whichever is larger. With the first pane at minimum 50 and text 30, the next pane starts
        // at 50.
        const int width = std::max(each->minWidth(), textWidth(each->text()));
        if (each == wanted)
            return rectAt(left, 0, width, kHeight);
        left += width;
    }
    return {};
}

bool StatusBar::clickPane(int index, PaneClick click, Point point) {
    StatusPane* target = pane(index);
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    switch (click) {
    case PaneClick::Left:
        target->onLButtonDown(MkLButton, point);
        break;
    case PaneClick::Right:
        target->onRButtonDown(MkRButton, point);
        break;
    case PaneClick::Double:
        target->onLButtonDblClk(MkLButton, point);
        break;
    }
    return true;
}

bool StatusBar::clickPane(int index, PaneClick click) {
    const Rect place = paneRect(index);
    // Clicks the pane's centre; a hidden or missing pane gives an empty rectangle, and the call
    // with the point then refuses it anyway.
    return clickPane(index, click, Point{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

std::vector<StatusPane*> StatusBar::modulePanes() const {
    std::vector<StatusPane*> panes = m_panes;
    std::erase(panes, m_hostPane.get());
    return panes;
}

void StatusBar::reset() {
    // Module panes leave the bar but are not deleted; they belong to the modules.
    m_panes.clear();
    m_updates = 0;
    setHostPaneText(std::string(kDefaultHostPaneText));
}

namespace {

// Panes belong to the modules that inserted them; the reset takes them out of the bar.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "status bar",
    .order = 109,
    .reset = [] { StatusBar::application().reset(); },
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            // The host pane is left out of the snapshot.
            for (const StatusPane* pane : StatusBar::application().modulePanes())
                lines["status bar panes"].push_back(pane->text() + " @ " + shared::snapshotAddress(pane));
        },
});

} // namespace

} // namespace ui
