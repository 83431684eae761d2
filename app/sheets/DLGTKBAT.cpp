/*
 * Changes the same attributes on many frames at once. RunTKBat takes the selected frames, and
 * TKBatRows builds one row per tag of the first frame, collecting what every frame holds for that
 * tag. The dialog shows the rows in a four-column grid, and onOK copies each row's check and value
 * back into m_rows. RunTKBat then gathers the checked rows into parallel tag and value arrays and
 * applies them to every selected frame with one SetAttText call per frame.
 */
#include "app/sheets/DLGTKBAT.h"

#include "app/core/VossikResources.h"
#include "app/sheets/TKAttList.h"
#include "app/sheets/TKFrameData.h"

#include "entities/GridOverFrame.h"

#include "services/CKQStr.h"
#include "services/FGridDataSet.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/FSsget.h"

#include "os/Resources.h"
#include "ui/controls/Button.h"
#include "ui/dc/Color.h"

#include <map>

namespace {

// Indexed by the Column enum, so the header order must match Tag, Prompt, Change, Value.
const char* const kHeaders[DLGTKBAT::Columns] = {"属性名", "属性", "是否修改", "属性值"};
constexpr int kValueWidth = 200;
constexpr const char* kSheetTag = "TZINFO";

} // namespace

ui::DialogTemplate frameBatchDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"图框属性批量修改",
            ui::rectAt(0, 0, 360, 240),
            ui::WsPopup | ui::WsCaption,
            {{DLGTKBAT::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 346, 204), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(239, 219, 54, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(299, 219, 54, 14), tab}}};
}

DLGTKBAT::DLGTKBAT(std::vector<TKBatRow> rows) : Dialog(kTemplateId), m_rows(std::move(rows)) {}

bool DLGTKBAT::onInitDialog() {
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    ui::Grid* grid = m_grid.get();
    grid->setEditable(true);
    // One extra row for the header; grid row k+1 shows m_rows[k], here and in onOK.
    grid->setRowCount(static_cast<int>(m_rows.size()) + 1);
    grid->setColumnCount(Columns);
    grid->setFixedRowCount(1);
    // Tag and Prompt form the two fixed columns.
    grid->setFixedColumnCount(2);
    for (int col = 0; col < Columns; ++col)
        FGridDataSet::SetStr(grid, 0, col, std::string(kHeaders[col]));
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        TKBatRow& batch = m_rows[k];
        FGridDataSet::SetStr(grid, row, Tag, batch.tag);
        FGridDataSet::SetStr(grid, row, Prompt, batch.prompt);
        FGridDataSet::SetCheck(grid, row, Change, batch.change);
        // The list offered comes from a copy passed through RemoveSameStr, so m_rows keeps its
        // found texts as they were gathered.
        cad::StringArray options = batch.found;
        CKQStr::RemoveSameStr(options, 1);
        // The value starts as the row's value, which TKBatRows leaves empty.
        FGridDataSet::SetList(grid, row, Value, batch.value, options, false);
        for (int col = 0; col < Columns; ++col)
            grid->setItemBkColour(row, col, ui::rgb(255, 255, 255));
    }
    grid->autoSize();
    grid->setColumnWidth(Value, kValueWidth);
    return Dialog::onInitDialog();
}

void DLGTKBAT::onOK() {
    // Commits a cell still being edited before the grid is read.
    m_grid->endEditing();
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        m_rows[k].change = FGridDataSet::GetCheck(m_grid.get(), row, Change);
        m_rows[k].value = FGridDataSet::GetStr(m_grid.get(), row, Value);
    }
    Dialog::onOK();
}

std::vector<TKBatRow> TKBatRows(const cad::ObjectIdArray& frames) {
    std::vector<TKBatRow> rows;
    TKAttList first;
    // An empty selection, or a first frame whose attributes can't be read, gives no rows, and the
    // dialog shows only the header.
    if (frames.empty() || !first.ReadFromRef(frames.front()))
        return rows;
    for (const TKAttRow& att : first.rows)
        if (att.tag != kSheetTag)
            rows.push_back({att.tag, att.prompt, {}, false, {}});
    // Empty texts are skipped. For example, if three frames hold "A", "A" and "" for a tag, found
    // becomes {"A", "A"}.
    for (const cad::ObjectId frame : frames) {
        std::map<std::string, std::string> texts;
        CKQBlkAtt::GetAttText(frame, texts);
        for (TKBatRow& row : rows) {
            // A tag that a later frame lacks adds nothing for that frame.
            const auto text = texts.find(row.tag);
            if (text != texts.end() && !text->second.empty())
                row.found.push_back(text->second);
        }
    }
    return rows;
}

void RunTKBat() {
    const os::ResourceScope resources(VossikResourcesWith(DLGTKBAT::kTemplateId, &frameBatchDialogTemplate));
    cad::ObjectIdArray frames;
    // If GetBLKss, given kFrameFloorTag, fails, the command ends before any dialog is shown.
    if (!FSsget().GetBLKss("\n请选择要批量修改的图框：", kFrameFloorTag, frames))
        return;
    DLGTKBAT dialog(TKBatRows(frames));
    if (dialog.doModal() != ui::IdOk)
        return;
    cad::StringArray tags;
    cad::StringArray values;
    // Only checked rows are written. With none checked, each frame still gets a SetAttText call
    // with empty arrays.
    for (const TKBatRow& row : dialog.m_rows) {
        if (!row.change)
            continue;
        tags.push_back(row.tag);
        values.push_back(row.value);
    }
    for (const cad::ObjectId frame : frames)
        CKQBlkAtt::SetAttText(frame, tags, values);
}
