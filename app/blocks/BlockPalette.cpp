/*
 * Holds the palette set and the last clicked block in file-level state: ShowBLK creates the
 * palette set, a button click records a block and starts kqinstrblk, and CloseBlockPalette clears
 * both.
 */
#include "app/blocks/BlockPalette.h"

#include "app/blocks/BlockPlacement.h"
#include "app/blocks/ToolSetBLK.h"
#include "app/core/PaletteSteps.h"

#include <memory>

namespace {

std::unique_ptr<ToolSetBLK> toolSet;
// The block of the button clicked last.
std::string chosenBlock;

} // namespace

void ShowBLK() {
    // Once created, the palette set is only shown again, so its docking is not reset.
    if (toolSet && toolSet->isCreated()) {
        toolSet->showWindow(true);
        return;
    }
    if (!toolSet)
        toolSet = std::make_unique<ToolSetBLK>();
    // If Create fails, the object is kept, and the next ShowBLK tries Create on it again.
    if (!toolSet->Create())
        return;
    ShowDockedAtRight(*toolSet);
    toolSet->setActivePalette(0);
}

void kqinstrblk() {
    if (!chosenBlock.empty())
        InsertConfiguredBlock(chosenBlock);
}

void StartBlockInsertion(const std::string& blockName) {
    // The block is stored before the command is sent, because kqinstrblk reads it when it runs.
    chosenBlock = blockName;
    StartPaletteCommand("kqinstrblk");
}

void CloseBlockPalette() {
    toolSet.reset();
    chosenBlock.clear();
}
