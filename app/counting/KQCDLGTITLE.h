#pragma once
// The counting palette's dialog: the mode switch 绘制 (draw) / 刷线 (brush), the buttons that start
// commands, and under them a tree of the wiring types per system (system, wiring type,
// its cable and conduit names). Choosing a wiring type, or one of its names, makes it the palette
// selection and starts kqfcdraw in draw mode or kqfcf in brush mode. The mode is kept in "drawmode"
// of section "kqcountline" of "KORVA.ini" ("0" draw, "1" brush, default "1").

#include "app/counting/CountPaletteData.h"

#include "ui/controls/TreeControl.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

#include <vector>

class KQCDLGTITLE : public ui::Dialog {
public:
    static constexpr int kTemplateId = 233;
    static constexpr int kDraw = 206;
    static constexpr int kBrush = 207;
    static constexpr int kTree = 219;
    static constexpr int kLineBrush = 242;
    static constexpr int kImport = 243;
    static constexpr int kExport = 244;
    static constexpr int kReport = 245;
    static constexpr int kDrawTrays = 246;
    static constexpr int kTrayReport = 247;
    // The band of radios and buttons above the tree, in pixels.
    static constexpr int kBandHeight = 61;
    // The tree item data of the k-th system (from 0), its wiring types and their names: three
    // ranges that stay apart for up to 90 systems.
    static constexpr unsigned kSystemData = 10;
    static constexpr unsigned kSpecData = 100;
    static constexpr unsigned kNameData = 1000;

    // A dialog of the palette's systems, as a child of the parent; the mode read from "drawmode".
    explicit KQCDLGTITLE(ui::Window* parent);

    int mode() const { return m_mode; }
    const ui::TreeControl& tree() const { return m_tree; }

protected:
    bool onInitDialog() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void modeChanged();
    void selectionChanged(ui::TreeItem item);
    void layOut();

    std::vector<CountSystemItem> m_systems;
    ui::TreeControl m_tree{ui::Window::Deferred{}};
    int m_mode = 1;
    ui::TreeItem m_selected = 0;
};

ui::DialogTemplate countPaletteDialogTemplate();
