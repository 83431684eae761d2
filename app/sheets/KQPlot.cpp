/*
 * Collects every tagged sheet, hands them to the batch-plot dialog and, after OK, lets the filled
 * job plot them. When the job reports failure, a line on the command line says so and the command
 * is failed. The line command draws a rectangle from two corners and tags it, so later collections
 * find it as a sheet.
 */
#include "app/sheets/KQPlot.h"

#include "app/core/VossikResources.h"
#include "app/sheets/KQPlotDialog.h"

#include "toolkit/CKQLineInfo.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"

#include "hostapp/session/CommandStack.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"

cad::ObjectIdArray AllPlotSheets() {
    cad::ObjectIdArray sheets;
    FSsget().Getxss(kPlotSheetTypes, kPlotSheetTag, sheets);
    return sheets;
}

void RunPlot() {
    const os::ResourceScope resources(VossikResourcesWith(DLGPlot::kTemplateId, &plotDialogTemplate));
    DLGPlot dialog;
    dialog.m_sheets = AllPlotSheets();
    if (dialog.doModal() == ui::IdOk && !dialog.m_job.Doit()) {
        // PLOT said why; the designer must also see that the batch did not finish.
        shared::CommandLine::instance().print("\n批量打印没有完成: 有图纸没有打印出来.");
        cad::CommandStack::instance().failCommand();
    }
}

void RunPlotLine() {
    CKQLineInfo rectangle;
    if (rectangle.DrawRect())
        CXData::SetXData(rectangle.m_idLine, kPlotSheetTag, true);
}
