/*
 * Defines the text settings dialog: a template with a frame control and OK and Cancel, and a grid
 * laid over that frame. On opening, the grid is filled from the four public strings. OK reads them
 * back after ending any edit. Styles are offered as a list of the working database's text style
 * names. The colour goes from text to a colour cell and back to text as an integer index.
 */
#include "app/rooms/DLGTextCfg.h"

#include "entities/GridOverFrame.h"

#include "services/FGridDataSet.h"
#include "toolkit/CTextStyle.h"
#include "toolkit/KQT.h"

#include "os/NumberText.h"
#include "ui/controls/Button.h"
#include "ui/dc/Color.h"

#include "hostapp/session/DocumentManager.h"

namespace {

// Row 0 and column 0 are fixed headers, so the settings sit in rows 1 to 4 of column 1, in
// kRowNames' order.
constexpr int kValueColumn = 1;
constexpr int kHeightRow = 1;
constexpr int kStyleRow = 2;
constexpr int kColourRow = 3;
constexpr int kLayerRow = 4;
const char* const kRowNames[] = {"高度", "样式", "颜色", "图层"};

} // namespace

ui::DialogTemplate textSettingsDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {
        "文字外观配置",
        ui::rectAt(0, 0, 164, 126),
        ui::WsPopup | ui::WsCaption,
        {{DLGTextCfg::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 4, 150, 98), 0},
         {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(7, 105, 50, 14), tab | unsigned{ui::BsDefPushButton}},
         {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(107, 105, 50, 14), tab}}};
}

DLGTextCfg::DLGTextCfg() : Dialog(kTemplateId) {}

bool DLGTextCfg::onInitDialog() {
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    ui::Grid* grid = m_grid.get();
    grid->setEditable(true);
    // One row per name plus the header row: 4 + 1 = 5 rows.
    grid->setRowCount(static_cast<int>(std::size(kRowNames)) + 1);
    grid->setColumnCount(2);
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int col = 0; col < grid->columnCount(); ++col)
            grid->setItemBkColour(row, col, ui::rgb(255, 255, 224));
    grid->setColumnWidth(0, 70);
    grid->setColumnWidth(1, 150);
    FGridDataSet::SetStr(grid, 0, 0, std::string("名称"));
    FGridDataSet::SetStr(grid, 0, kValueColumn, std::string("值"));
    for (std::size_t k = 0; k < std::size(kRowNames); ++k)
        FGridDataSet::SetStr(grid, static_cast<int>(k) + 1, 0, std::string(kRowNames[k]));
    FGridDataSet::SetStr(grid, kHeightRow, kValueColumn, height);
    cad::StringArray styles;
    CTextStyle::GetAllTextStyleName(styles, cad::DocumentManager::instance().workingDatabase());
    FGridDataSet::SetList(grid, kStyleRow, kValueColumn, style, styles, true);
    // The colour text is parsed to an index for the colour cell; onOK turns the chosen index back
    // into text.
    FGridDataSet::SetColor(grid, kColourRow, kValueColumn, os::parseInt(colour), false);
    FGridDataSet::SetStr(grid, kLayerRow, kValueColumn, layer);
    for (int col = 0; col < grid->columnCount(); ++col)
        grid->autoSizeColumn(col);
    return Dialog::onInitDialog();
}

void DLGTextCfg::onOK() {
    // Commits a cell still being edited, so the reads below see its text.
    m_grid->endEditing();
    ui::Grid* grid = m_grid.get();
    height = FGridDataSet::GetStr(grid, kHeightRow, kValueColumn);
    style = FGridDataSet::GetStr(grid, kStyleRow, kValueColumn);
    colour = KQT::int2str(FGridDataSet::GetColor(grid, kColourRow, kValueColumn));
    layer = FGridDataSet::GetStr(grid, kLayerRow, kValueColumn);
    Dialog::onOK();
}
