/*
 * Keeps a single palette set in toolSet. ShowCTool makes it on demand and afterwards only shows
 * it, kqfcdraw reads the shared CountPaletteSelection, and CloseCountPalette destroys the set.
 */
#include "app/counting/CountPalette.h"

#include "app/core/PaletteSteps.h"
#include "app/core/VossikResources.h"

#include "entities/lines/counting/FCountLineData.h"

#include <memory>

namespace {

constexpr const char* kSetName = "统计工具";
constexpr const char* kPaletteName = "格式刷工具";
constexpr unsigned kSetStyle = 0x400080;
constexpr unsigned kPaletteSetStyle = 30;
constexpr ui::Rect kSetRect{0, 0, 132, 500};

std::unique_ptr<KQCountTool> toolSet;

} // namespace

bool KQCountTree::Create(ui::PaletteSet& set) {
    if (!create(set, kPaletteName))
        return false;
    setName(kPaletteName);
    return hostDialog(m_dialog);
}

bool KQCountTool::Create() {
    if (!create(kSetName, kSetStyle, kSetRect, nullptr, kPaletteSetStyle))
        return false;
    // A palette that fails to create is left out, yet the set still counts as created.
    if (m_palette.Create(*this))
        addPalette(m_palette);
    m_created = true;
    return true;
}

void ShowCTool() {
    const os::ResourceScope resources(
        VossikResourcesWith(KQCDLGTITLE::kTemplateId, &countPaletteDialogTemplate));
    // A set whose Create failed stays in toolSet unmade, so the next call tries Create again.
    if (toolSet && toolSet->isCreated()) {
        toolSet->showWindow(true);
        return;
    }
    if (!toolSet)
        toolSet = std::make_unique<KQCountTool>();
    if (!toolSet->Create())
        return;
    ShowDockedAtRight(*toolSet);
}

void kqfcdraw() {
    CountPaletteSelection& selection = CountPaletteSelection::current();
    if (selection.systemAbbreviation.empty())
        return;
    FCountLineData().drawline(selection.systemAbbreviation, selection.gnames);
}

void CloseCountPalette() {
    toolSet.reset();
}
