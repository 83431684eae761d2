#pragma once
// The counting palette: ShowCTool shows the palette set "统计工具" (KQCountTool), made on its first
// call, whose one palette "格式刷工具" (KQCountTree) hosts the dialog of the wiring types
// (KQCDLGTITLE). kqfcdraw draws a counting line of the wiring type chosen there last. The set
// lives until the module shuts down; closing it hides it.

#include "app/counting/KQCDLGTITLE.h"

#include "ui/frame/PaletteSet.h"

// The palette that hosts the wiring types' dialog, filling it.
class KQCountTree : public ui::Palette {
public:
    KQCountTree() : m_dialog(this) {}

    // Creates the palette in the set and the dialog in it, shown; false when either cannot be made.
    bool Create(ui::PaletteSet& set);
    const KQCDLGTITLE& dialog() const { return m_dialog; }

private:
    KQCDLGTITLE m_dialog;
};

class KQCountTool : public ui::PaletteSet {
public:
    // Makes the set's window in the host's main frame with its palette; false when the set's
    // window cannot be made.
    bool Create();
    bool isCreated() const { return m_created; }
    const KQCountTree& palette() const { return m_palette; }

private:
    KQCountTree m_palette;
    bool m_created = false;
};

// ShowCTool: with the module's resources current, shows the palette set, creating it the first
// time, docked at the right.
void ShowCTool();
// kqfcdraw: lets the user draw a counting line of the chosen wiring type's system, holding its
// cable and conduit names; nothing before a wiring type is chosen.
void kqfcdraw();
// Destroys the palette set: the module's shut-down step. The chosen wiring type is kept.
void CloseCountPalette();
