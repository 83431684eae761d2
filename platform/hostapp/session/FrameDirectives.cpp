/*
 * Carries out the script's directives on the host's frame: listing and clicking status-bar panes,
 * setting the host's own pane, acting on dialog-bar controls and palette tabs. Each returns a
 * failure message, or nothing when it worked. Pane clicks and bar actions run inside
 * runAsOneChange, which the host loop treats as one change it can undo. A throw from a module's
 * handler becomes a message through handlerFailure, which must be called inside the catch block.
 */
#include "hostapp/session/FrameDirectives.h"

#include "hostapp/display/DisplayUpdate.h"
#include "hostapp/session/HandlerFailure.h"
#include "shared/CommandLine.h"
#include "ui/frame/PaletteActions.h"
#include "ui/frame/StatusBar.h"

namespace cad {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// One line of the listing: index, text, then what the pane has beyond its text.
std::string paneLine(const ui::StatusBar& bar, int index) {
    const ui::StatusPane& pane = *bar.pane(index);
    std::string line = std::to_string(index) + " " + quoted(pane.text());
    // The host's own pane is listed by its text alone; style, width, tooltip and states are listed
    // only for the other panes.
    if (&pane == bar.hostPane())
        return line + " host";
    // For example, pane 2 with text Snap, style 1, min width 40, no tooltip and disabled gives `2
    // "Snap" style 1, min width 40, disabled`.
    line += " style " + std::to_string(pane.style()) + ", min width " + std::to_string(pane.minWidth());
    if (!pane.toolTipText().empty())
        line += ", tooltip " + quoted(pane.toolTipText());
    if (!pane.isEnabled())
        line += ", disabled";
    if (!pane.isVisible())
        line += ", hidden";
    return line;
}

std::optional<ui::PaneClick> paneClickOf(const std::string& word) {
    if (word == "left")
        return ui::PaneClick::Left;
    if (word == "right")
        return ui::PaneClick::Right;
    if (word == "double")
        return ui::PaneClick::Double;
    // Only these three lowercase words are accepted; any other word, "Left" included, gives
    // nothing, and the caller reports it.
    return std::nullopt;
}

} // namespace

std::optional<std::string> listPanesDirective() {
    const ui::StatusBar& bar = ui::StatusBar::application();
    std::string text = "\n[panes]\n";
    for (int i = 0; i < bar.paneCount(); ++i)
        text += paneLine(bar, i) + "\n";
    // An empty bar prints only the two markers. No newline follows "[end panes]".
    shared::CommandLine::instance().print(text + "[end panes]");
    return std::nullopt;
}

std::optional<std::string> clickPaneDirective(const std::string& text, const std::string& click) {
    const std::optional<ui::PaneClick> kind = paneClickOf(click);
    if (!kind)
        return "(paneclick) clicks left, right or double, not " + quoted(click);
    ui::StatusBar& bar = ui::StatusBar::application();
    // A negative index means no pane carries that text.
    const int index = bar.indexOf(bar.findPane(text));
    if (index < 0)
        return "the status bar has no pane " + quoted(text);
    // A module's handler that throws must not take the host down; the script stops there.
    try {
        // A false result from clickPane means the pane did not take the click, and the directive
        // reports that.
        if (!runAsOneChange("PANE_CLICK", [&] { return bar.clickPane(index, *kind); }))
            return "the pane " + quoted(text) + " is hidden or disabled";
    } catch (...) {
        // handlerFailure rethrows the exception being handled, so running out of memory passes on
        // out of this directive.
        return handlerFailure("the pane's handler failed");
    }
    return std::nullopt;
}

std::optional<std::string> hostPaneDirective(const std::string& text) {
    ui::StatusBar::application().setHostPaneText(text);
    return std::nullopt;
}

std::optional<std::string> barActionDirective(const shared::InputItem& item) {
    // A module's handler that throws must not take the host down; the script stops there.
    try {
        // The bar action's own result, a failure message or nothing, is the directive's result.
        return runAsOneChange("BAR_ACTION", [&] { return ui::performBarAction(item); });
    } catch (...) {
        return handlerFailure("the bar's handler failed");
    }
}

std::optional<std::string> listPalettesDirective() {
    shared::CommandLine::instance().print("\n[palettes]\n" + ui::paletteSetListing() + "[end palettes]");
    return std::nullopt;
}

std::optional<std::string> paletteTabDirective(const std::string& set, const std::string& palette) {
    return ui::clickPaletteTab(set, palette);
}

} // namespace cad
