#include "app/blocks/BlockPalette.h"

#include "app/blocks/BlockPlacement.h"
#include "app/blocks/ToolSetBLK.h"

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostWindow.h"

#include <memory>

namespace {

// The host's docking style that allows every side.
constexpr unsigned kDockAnySide = 0x0F00;
constexpr ui::Rect kFloatingRect{30, 30, 99, 400};

std::unique_ptr<ToolSetBLK> toolSet;
// The block of the button clicked last.
std::string chosenBlock;

// Sends the text to the current document as a palette does: not activating it, wrapping up an
// inactive document, echoed.
void sendToCurrentDocument(cad::Document* document, const std::string& text) {
    cad::CommandStack::instance().sendStringToExecute(document, text, false, true, true);
}

} // namespace

void ShowBLK() {
    if (toolSet && toolSet->isCreated()) {
        toolSet->showWindow(true);
        return;
    }
    if (!toolSet)
        toolSet = std::make_unique<ToolSetBLK>();
    if (!toolSet->Create())
        return;
    toolSet->enableDocking(kDockAnySide);
    toolSet->setFloatingRect(kFloatingRect);
    toolSet->restoreControlBar(ui::DockSide::Left);
    toolSet->showWindow(true);
    toolSet->dockControlBar(ui::DockSide::Right);
    toolSet->setActivePalette(0);
}

void kqinstrblk() {
    if (!chosenBlock.empty())
        InsertConfiguredBlock(chosenBlock);
}

void StartBlockInsertion(const std::string& blockName) {
    cad::focusMainWindow();
    cad::Document* document = cad::DocumentManager::instance().currentDocument();
    if (document)
        sendToCurrentDocument(document, "\x1b\x1b");
    chosenBlock = blockName;
    if (document)
        sendToCurrentDocument(document, "kqinstrblk\n");
}

void CloseBlockPalette() {
    toolSet.reset();
    chosenBlock.clear();
}
