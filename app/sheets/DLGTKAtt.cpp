/*
 * Edits one existing frame: the constructor loads the frame's data into m_builder and its
 * attribute rows into m_atts, onInitDialog shows them, and onOK copies the edits back into those
 * members. EditTKAtt writes both back to the frame only after OK, so Cancel leaves the frame as it
 * was.
 */
#include "app/sheets/DLGTKAtt.h"

#include "app/core/VossikResources.h"
#include "app/sheets/TKAttGrid.h"

#include "os/Resources.h"
#include "ui/controls/Button.h"

ui::DialogTemplate frameAttributeDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    using D = DLGTKAtt;
    return {"图框属性",
            ui::rectAt(0, 0, 300, 240),
            ui::WsPopup | ui::WsCaption,
            {{D::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 286, 180), 0},
             {D::kStatistics, ui::kButtonKind, "自动插入统计表", ui::rectAt(7, 194, 100, 12),
              tab | unsigned{ui::BsAutoCheckBox}},
             {-1, ui::kStaticKind, "楼   层", ui::rectAt(120, 196, 40, 10), 0},
             {D::kFloor, ui::kEditKind, "", ui::rectAt(163, 194, 130, 14), tab},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(179, 219, 54, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(239, 219, 54, 14), tab}}};
}

DLGTKAtt::DLGTKAtt(cad::ObjectId frame) : Dialog(kTemplateId), m_frame(frame) {
    m_builder.m_data.ReadXData(frame);
    m_atts.ReadFromRef(frame);
}

bool DLGTKAtt::onInitDialog() {
    setDlgItemText(kFloor, m_builder.m_data.floor);
    // Any statistics value other than 1 shows unchecked, and onOK stores only 1 or 0.
    checkDlgButton(kStatistics, m_builder.m_data.statistics == 1 ? 1 : 0);
    // The grid leaves out the "TZINFO" and "BL" rows; onOK reads the grid back into the same rows.
    m_grid = attributeGrid(*this, kGridFrame, kGrid, m_atts.rows, {"TZINFO", "BL"});
    return Dialog::onInitDialog();
}

void DLGTKAtt::onOK() {
    readAttributeGrid(*m_grid, m_atts.rows);
    m_builder.m_data.floor = dlgItemText(kFloor);
    m_builder.m_data.statistics = isDlgButtonChecked(kStatistics) == 1 ? 1 : 0;
    Dialog::onOK();
}

void EditTKAtt(cad::ObjectId frame) {
    // The scope stays alive until the function returns, so the template stays registered while
    // doModal runs.
    const os::ResourceScope resources(
        VossikResourcesWith(DLGTKAtt::kTemplateId, &frameAttributeDialogTemplate));
    DLGTKAtt dialog(frame);
    if (dialog.doModal() != ui::IdOk)
        return;
    dialog.m_builder.m_data.WriteXData(frame);
    dialog.m_atts.WriteToRef(frame);
}
