/*
 * Builds a drawing frame. A block name is chosen, the block is imported and its border fitted to
 * the sheet, a reference is inserted from the frame template at the drawing scale, and that
 * reference is tagged with the frame data. RunTKCreate puts this behind the frame dialog and then
 * writes the attribute values into the new reference.
 */
#include "app/sheets/CKQTKZJ.h"

#include "app/core/VossikResources.h"
#include "app/sheets/DLGTKZJ.h"

#include "config/CKQPath.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkInfo.h"
#include "toolkit/FSsget.h"

#include "os/NumberText.h"
#include "os/Resources.h"

#include <cmath>

namespace {

// Differences below this are rounding left by an earlier fit.
constexpr double kSizeTolerance = 1e-6;

bool hasReferences(const std::string& blockName) {
    cad::ObjectIdArray references;
    // Every INSERT entity is collected, and the search stops at the first reference with that
    // block name.
    FSsget().Getxss("INSERT", "", references);
    for (const cad::ObjectId ref : references)
        if (CKQBlk::GetBlkRefName(ref) == blockName)
            return true;
    return false;
}

} // namespace

std::string CKQTKZJ::FrameBlockName() const {
    const std::string built = m_data.BlockName();
    SheetSize border;
    // The built name is kept when no reference uses it or when its border size can't be read.
    if (!hasReferences(built) || !TKFrameData::OuterBorderSize(built, border))
        return built;
    if (std::fabs(border.x - m_data.sheetX) < kSizeTolerance &&
        std::fabs(border.y - m_data.sheetY) < kSizeTolerance)
        return built;
    // The long side is written with no decimals: a long side of 594 gives the built name followed
    // by "_594".
    return built + "_" + os::formatFixed(m_data.LongSide(), 0);
}

bool CKQTKZJ::Build() {
    // The imported name may differ from the requested one, so fitting and insertion use what
    // ImportBlock returns.
    m_blockName = m_data.ImportBlock(FrameBlockName());
    m_data.FitBorder(m_blockName);
    CKQBlkInfo frame;
    // insterb returns how many references were placed. m_ref is taken before the check, even when
    // the insertion fails.
    const int placed = frame.insterb(CKQPath::PathPrj() + kFrameTemplateFile, m_blockName, 0, m_data.scale);
    m_ref = frame.id;
    if (placed == 0)
        return false;
    // Tagging happens only after a successful insertion.
    m_data.WriteXData(m_ref);
    return true;
}

void RunTKCreate() {
    // The resource scope keeps the dialog template available for as long as the dialog is open.
    const os::ResourceScope resources(VossikResourcesWith(DLGTKZJ::kTemplateId, &frameDialogTemplate));
    DLGTKZJ dialog;
    if (dialog.doModal() != ui::IdOk)
        return;
    CKQTKZJ builder;
    builder.m_data = dialog.m_data;
    if (!builder.Build())
        return;
    TKAttList& atts = dialog.m_atts;
    atts.frameType = builder.m_data.frameType;
    atts.scale = os::formatFixed(builder.m_data.scale, 0);
    // The BL and TZINFO rows are appended only after the defaults are saved.
    atts.SaveDefaults();
    atts.rows.push_back({"BL", {}, dialog.m_bl});
    atts.rows.push_back({"TZINFO", {}, dialog.m_tzinfo});
    atts.WriteToRef(builder.m_ref);
}
