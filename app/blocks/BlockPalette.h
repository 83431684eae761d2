#pragma once
// The block palette: ShowBLK shows the palette set (ToolSetBLK), made on its first call from the
// block table, and a click on a block's button starts kqinstrblk for that block, which inserts it
// (InsertConfiguredBlock). The palette set lives until the module shuts down.

#include <string>

// ShowBLK: shows the palette set, creating it the first time: docking on every side allowed,
// floating at (30, 30, 99, 400), docked at the right, its first palette active.
void ShowBLK();
// kqinstrblk: inserts the block of the button clicked last; nothing before any click.
void kqinstrblk();
// A button's click: gives the host's main window the focus, cancels a running command (two escape
// characters), remembers the block and sends "kqinstrblk" to the current document.
void StartBlockInsertion(const std::string& blockName);
// Destroys the palette set and forgets the block: the module's shut-down step.
void CloseBlockPalette();
