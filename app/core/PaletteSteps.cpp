/*
 * Shows palette sets docked at the right and starts palette work by queueing strings to the
 * current document.
 */
#include "app/core/PaletteSteps.h"

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostWindow.h"

namespace {

// The host's docking style that allows every side.
constexpr unsigned kDockAnySide = 0x0F00;
constexpr ui::Rect kFloatingRect{30, 30, 99, 400};

void sendToDocument(cad::Document* document, const std::string& text) {
    cad::CommandStack::instance().sendStringToExecute(document, text, false, true, true);
}

} // namespace

void ShowDockedAtRight(ui::PaletteSet& set) {
    set.enableDocking(kDockAnySide);
    set.setFloatingRect(kFloatingRect);
    // The saved docking state comes back first; the set is then docked at the right whatever was
    // restored.
    set.restoreControlBar(ui::DockSide::Left);
    set.showWindow(true);
    set.dockControlBar(ui::DockSide::Right);
}

void StartPaletteCommand(const std::string& command) {
    cad::focusMainWindow();
    cad::Document* document = cad::DocumentManager::instance().currentDocument();
    if (!document)
        return;
    // Sent as a string of its own ahead of the command, so a running command is cancelled before
    // the name arrives.
    sendToDocument(document, "\x1b\x1b");
    sendToDocument(document, command + "\n");
}
