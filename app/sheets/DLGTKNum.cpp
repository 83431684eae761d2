/*
 * Edits a TKNumSettings through a three-row grid. kRows pairs each row's label and note with a
 * pointer to the settings member it shows. onInitDialog reads each member into the value column,
 * and onOK writes the column back through the same pointers. Adding a setting means adding one
 * entry to kRows, with the array size updated to match.
 */
#include "app/sheets/DLGTKNum.h"

#include "entities/GridOverFrame.h"

#include "services/FGridDataSet.h"

#include "ui/controls/Button.h"
#include "ui/dc/Color.h"

#include <array>
#include <string>

namespace {

constexpr int kValueColumn = 1;

struct SettingRow {
    const char* name;
    // A pointer to member lets one table drive both the fill in onInitDialog and the write-back in
    // onOK.
    std::string TKNumSettings::*value;
    const char* note;
};

const std::array<SettingRow, 3> kRows{{
    {"图号格式", &TKNumSettings::numberFormat, "可用变量NUM,TOTAL"},
    {"数字格式", &TKNumSettings::digitFormat, "是0,那么1就用1表示,如果为00,那么1就用01表示"},
    {"开始编号", &TKNumSettings::start, "你选择的图框的开始编号"},
}};

const char* const kHeaders[] = {"名称", "值", "说明"};

} // namespace

ui::DialogTemplate frameNumberDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"图框编号",
            ui::rectAt(0, 0, 330, 110),
            ui::WsPopup | ui::WsCaption,
            {{DLGTKNum::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 316, 76), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(209, 89, 54, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(269, 89, 54, 14), tab}}};
}

DLGTKNum::DLGTKNum(TKNumSettings& settings) : Dialog(kTemplateId), m_settings(settings) {}

bool DLGTKNum::onInitDialog() {
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    ui::Grid* grid = m_grid.get();
    grid->setEditable(true);
    // One header row plus one row per kRows entry; grid row k+1 is kRows[k].
    grid->setRowCount(static_cast<int>(kRows.size()) + 1);
    grid->setColumnCount(static_cast<int>(std::size(kHeaders)));
    grid->setFixedRowCount(1);
    // Only the name column is fixed.
    grid->setFixedColumnCount(1);
    for (int col = 0; col < grid->columnCount(); ++col)
        FGridDataSet::SetStr(grid, 0, col, std::string(kHeaders[col]));
    for (std::size_t k = 0; k < kRows.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        FGridDataSet::SetStr(grid, row, 0, std::string(kRows[k].name));
        FGridDataSet::SetStr(grid, row, kValueColumn, m_settings.*kRows[k].value);
        FGridDataSet::SetStr(grid, row, 2, std::string(kRows[k].note));
        for (int col = 0; col < grid->columnCount(); ++col)
            grid->setItemBkColour(row, col, ui::rgb(255, 255, 224));
    }
    grid->autoSize();
    return Dialog::onInitDialog();
}

void DLGTKNum::onOK() {
    // Commits a cell still being edited before reading; the settings change only on OK.
    m_grid->endEditing();
    for (std::size_t k = 0; k < kRows.size(); ++k)
        m_settings.*kRows[k].value =
            FGridDataSet::GetStr(m_grid.get(), static_cast<int>(k) + 1, kValueColumn);
    Dialog::onOK();
}
