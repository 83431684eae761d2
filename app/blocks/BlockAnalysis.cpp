/*
 * Fills the block analysis dialog with each block of the working drawing that has references and
 * is not ignored, and shows the dialog. After OK, it hands the dialog's scale, angle and entries
 * to a BKFXRun, which does the replacement. RunBlockAnalysis runs the analysis again, without
 * asking, as long as the dialog reports m_restart.
 */
#include "app/blocks/BlockAnalysis.h"

#include "app/blocks/BlockPictures.h"
#include "app/blocks/DLGBKFX.h"
#include "app/core/VossikResources.h"

#include "entities/trays/facades/CKQRef.h"

#include "toolkit/CKQGeo.h"

#include "hostapp/session/DocumentManager.h"
#include "os/Resources.h"
#include "ui/MessageBox.h"
#include "ui/frame/ProgressMeter.h"
#include "ui/frame/PropertiesPalette.h"

void CollectBlockAnalysis(DLGBKFX& dialog) {
    const cad::ObjectIdArray blocks =
        CKQRef::GetAllNamedBlk(cad::DocumentManager::instance().workingDatabase());
    // The meter runs from 0 to the number of blocks and is reset by restoreStatusBar once the loop
    // ends.
    ui::setProgressMeter("正在处理...", 0, static_cast<int>(blocks.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ui::setProgressMeterPos(static_cast<int>(i));
        BKFXData entry;
        entry.blockName = CKQRef::GetBlkRecName(blocks[i]);
        entry.statName = entry.blockName;
        entry.record = blocks[i];
        // A block with no references gives found false and is left out of the entries. The
        // statistic name starts as the block's own name, so the entry is replaced only if the user
        // edits it.
        const bool found = GetBlockReferences(entry.blockName, entry.refs);
        entry.refCount = static_cast<int>(entry.refs.size());
        // A negative index from FindInArr means the name is not in the ignore list.
        if (found && CKQGeo::FindInArr(entry.blockName, dialog.m_ignored) < 0)
            dialog.m_entries.push_back(std::move(entry));
    }
    ui::restoreStatusBar();
}

namespace {

// One analysis with the resources current; true when the user asked for a fresh one.
bool analyse(bool askFirst) {
    // The scope lasts for the whole function, so the dialog built below can load its template by
    // kTemplateId.
    const os::ResourceScope resources(
        VossikResourcesWith(DLGBKFX::kTemplateId, &blockAnalysisDialogTemplate));
    if (askFirst) {
        if (ui::messageBox("是否要对图纸上的图块进行处理\n本次可能处理的比较复杂,建议先保存图纸", {},
                           ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
            return false;
        // The icons are regenerated so that the picture column shows current previews.
        KQBICON();
    }
    DLGBKFX dialog;
    CollectBlockAnalysis(dialog);
    // When no entries are left, no dialog is shown and no restart follows.
    if (dialog.m_entries.empty())
        return false;
    if (dialog.doModal() == ui::IdOk) {
        BKFXRun run;
        run.fixedScale = dialog.m_fixedScale;
        run.scale = dialog.m_scale;
        run.fixedZeroAngle = dialog.m_fixedZeroAngle;
        run.entries = dialog.m_entries;
        run.Run();
    }
    // The flag is read after Cancel too: restoreIgnored sets it and ends the dialog with IdCancel.
    return dialog.m_restart;
}

} // namespace

void RunBlockAnalysis(bool askFirst) {
    ui::closePropertiesPalette();
    // Each restore from the dialog adds one more nested analysis, and none of them asks first.
    if (analyse(askFirst))
        RunBlockAnalysis(false);
}

void FCMOutBmp() {
    RunBlockAnalysis(true);
}
