/*
 * Builds and runs the counting line's edit dialog. onInitDialog takes a copy of the line's data
 * with refreshed lengths, lays the two grids over their frames and fills them. readBack pulls the
 * edited cells into a copy of the stored data. onOK writes that copy, the width and the colour
 * into the line, while the save-defaults button sends the same read-back to a fresh line's
 * settings instead. Property rows are addressed through PropertyRow, and the records grid holds
 * one record per column, with the header's item names in column 0.
 */
#include "entities/lines/counting/FCountDlg.h"

#include "entities/GridOverFrame.h"
#include "entities/lines/counting/CountingDialogs.h"
#include "entities/lines/counting/FCountLine.h"

#include "services/FGridDataSet.h"

#include "os/Resources.h"
#include "ui/Message.h"
#include "ui/controls/Button.h"
#include "ui/dialog/DialogTemplate.h"

namespace {

// The properties grid's rows.
enum PropertyRow {
    // Row 0 is the heading; each later row pairs a label in column 0 with its value in column 1.
    Heading,
    System,
    Floor,
    Zone,
    Number,
    ExtraLength,
    StatType,
    Width,
    Color,
    ShowSystem,
    ShowItems,
    ShowLength,
    TextHeight,
    TextColor,
    PropertyRows
};

// Indexed by PropertyRow, so a new row needs its label at the same place here; the array's size is
// PropertyRows.
const char* const kPropertyLabels[PropertyRows] = {
    "名称", "系统", "楼层",     "分区",   "编号",     "附加长度(m)", "统计类型",
    "宽度", "颜色", "显示系统", "显示线", "显示长度", "文字高度",    "文字颜色"};

// The records grid's rows above the values.
const char* const kRecordLabels[] = {"名称", "块名", "长度(m)"};
// Rows 0 to 2 hold name, block name and length, so item k of the header sits at row 3 + k.
constexpr int kValueRow = 3;

} // namespace

// Laid out in dialog units: the properties frame on the left, the records frame on the right and
// the three buttons along the bottom. gridOverFrame puts each grid over its frame by the frame's
// id.
ui::DialogTemplate countDialogTemplate() {
    return {"统计线信息",
            {0, 0, 617, 275},
            ui::WsPopup | ui::WsCaption,
            {{FCountDlg::kPropertiesFrame, ui::kStaticKind, "", {7, 7, 195, 230}, 0},
             {FCountDlg::kRecordsFrame, ui::kStaticKind, "", {202, 7, 610, 230}, 0},
             {FCountDlg::kSaveDefaults, ui::kButtonKind, "保存缺省", {202, 240, 290, 262}, ui::WsTabStop},
             {ui::IdOk,
              ui::kButtonKind,
              "确定",
              {430, 240, 515, 262},
              ui::WsTabStop | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", {525, 240, 610, 262}, ui::WsTabStop}}};
}

FCountDlg::FCountDlg(FCountLine* line) : Dialog(kTemplateId), m_line(line) {}

FCountDlg::~FCountDlg() = default;

// Getdata rather than data, so the grid shows lengths measured along the line now; the line also
// keeps them when it is open for write.
bool FCountDlg::onInitDialog() {
    const FCountData data = m_line->Getdata();
    m_records = gridOverFrame(*this, kRecordsFrame, kRecordsGrid, kPlainGridStyle);
    m_properties = gridOverFrame(*this, kPropertiesFrame, kPropertiesGrid, kPlainGridStyle);
    fillRecords(data);
    fillProperties(data);
    return Dialog::onInitDialog();
}

void FCountDlg::fillRecords(const FCountData& data) {
    ui::Grid* grid = m_records.get();
    // The header's value count fixes the number of value rows. For example, a header with 4 items
    // gives 3 + 4 = 7 rows, and a record with more values shows only its first 4.
    const int items = data.records.empty() ? 0 : static_cast<int>(data.records.front().values.size());
    grid->setRowCount(kValueRow + items);
    // One column per record: column 0 is taken by the row labels and the header's item names, and
    // record b goes to column b.
    grid->setColumnCount(static_cast<int>(data.records.size()));
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    // Without records the grid keeps 3 empty rows and no columns.
    if (data.records.empty())
        return;
    for (int row = 0; row < kValueRow; ++row)
        FGridDataSet::SetStr(grid, row, 0, std::string(kRecordLabels[row]));
    for (int k = 0; k < items; ++k)
        FGridDataSet::SetStr(grid, kValueRow + k, 0, data.records.front().values[k]);
    for (std::size_t b = 1; b < data.records.size(); ++b) {
        const FCountRecord& record = data.records[b];
        const int col = static_cast<int>(b);
        FGridDataSet::SetStr(grid, 0, col, record.name);
        FGridDataSet::SetStr(grid, 1, col, record.blockName);
        FGridDataSet::SetStr(grid, 2, col, record.length, 1);
        // Values past the header's items have no row.
        for (int k = 0; k < static_cast<int>(record.values.size()) && k < items; ++k)
            FGridDataSet::SetStr(grid, kValueRow + k, col, record.values[k]);
    }
    // Only the first three columns are widened; the others keep the grid's default width.
    for (int col = 0; col < 3 && col < grid->columnCount(); ++col)
        grid->setColumnWidth(col, 100);
}

void FCountDlg::fillProperties(const FCountData& data) {
    ui::Grid* grid = m_properties.get();
    grid->setRowCount(PropertyRows);
    grid->setColumnCount(2);
    grid->setFixedRowCount(2);
    grid->setFixedColumnCount(1);
    grid->setColumnWidth(0, 90);
    grid->setColumnWidth(1, 90);
    for (int row = 0; row < PropertyRows; ++row)
        FGridDataSet::SetStr(grid, row, 0, std::string(kPropertyLabels[row]));
    // The heading row's second cell titles the value column.
    FGridDataSet::SetStr(grid, Heading, 1, std::string("值"));
    FGridDataSet::SetStr(grid, System, 1, data.system);
    FGridDataSet::SetStr(grid, Floor, 1, data.floor);
    FGridDataSet::SetStr(grid, Zone, 1, data.zone);
    FGridDataSet::SetStr(grid, Number, 1, data.number);
    FGridDataSet::SetStr(grid, ExtraLength, 1, data.extraLength);
    FGridDataSet::SetList(grid, StatType, 1, data.statType, {"水平", "垂直"}, true);
    // Width and colour belong to the polyline, not to the data, so readBack hands them back
    // through separate out values.
    FGridDataSet::SetStr(grid, Width, 1, m_line->getWeight(), 2);
    FGridDataSet::SetColor(grid, Color, 1, m_line->colorIndex(), true);
    FGridDataSet::SetCheck(grid, ShowSystem, 1, data.showSystem);
    FGridDataSet::SetCheck(grid, ShowItems, 1, data.showItems);
    FGridDataSet::SetCheck(grid, ShowLength, 1, data.showLength);
    FGridDataSet::SetStr(grid, TextHeight, 1, data.textHeight, 1);
    FGridDataSet::SetColor(grid, TextColor, 1, data.textColor, true);
}

// Editing is ended first so that a cell still being typed in is committed before it is read.
void FCountDlg::readBack(FCountData& data, double& width, int& color) {
    m_records->endEditing();
    m_properties->endEditing();
    ui::Grid* grid = m_properties.get();
    data.system = FGridDataSet::GetStr(grid, System, 1);
    data.floor = FGridDataSet::GetStr(grid, Floor, 1);
    data.zone = FGridDataSet::GetStr(grid, Zone, 1);
    data.extraLength = FGridDataSet::GetStr(grid, ExtraLength, 1);
    data.statType = FGridDataSet::GetStr(grid, StatType, 1);
    width = FGridDataSet::Getdouble(grid, Width, 1);
    color = FGridDataSet::GetColor(grid, Color, 1);
    data.showSystem = FGridDataSet::GetCheck(grid, ShowSystem, 1);
    data.showItems = FGridDataSet::GetCheck(grid, ShowItems, 1);
    data.showLength = FGridDataSet::GetCheck(grid, ShowLength, 1);
    data.textHeight = FGridDataSet::Getdouble(grid, TextHeight, 1);
    data.textColor = static_cast<std::int16_t>(FGridDataSet::GetColor(grid, TextColor, 1));
    // Only the values a record has are read back; names, block names and lengths stay.
    for (int col = 1; col < m_records->columnCount() && col < static_cast<int>(data.records.size()); ++col) {
        // Column col matches record col, as fillRecords placed them. Column 0, the header, is not
        // read back, so item names cannot be changed here.
        cad::StringArray& values = data.records[static_cast<std::size_t>(col)].values;
        for (int k = 0; k < static_cast<int>(values.size()) && kValueRow + k < m_records->rowCount(); ++k)
            values[static_cast<std::size_t>(k)] = FGridDataSet::GetStr(m_records.get(), kValueRow + k, col);
    }
}

// Reads into a copy of the stored data, so fields the dialog does not show, such as the start
// point and the extra texts, keep their values.
void FCountDlg::onOK() {
    FCountData data = m_line->data();
    double width = 0;
    int color = 0;
    readBack(data, width, color);
    // The section lengths are stored as they were when the dialog opened.
    m_line->setData(data);
    m_line->setColorIndex(color, true);
    m_line->setWeight(width);
    Dialog::onOK();
}

// A fresh line outside any drawing only carries the values to savedef. Its constructor reads the
// current defaults, and the read-back then overwrites them.
void FCountDlg::saveDefaults() {
    FCountLine defaults;
    FCountData data = m_line->data();
    double width = 0;
    int color = 0;
    readBack(data, width, color);
    defaults.setData(data);
    defaults.setLineColor(static_cast<std::int16_t>(color));
    defaults.setLineWidth(width);
    defaults.savedef();
}

// A click on the save-defaults button is handled here and answered with 0; every other message
// goes on to the dialog.
ui::LResult FCountDlg::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked &&
        ui::loWord(wParam) == kSaveDefaults) {
        saveDefaults();
        return 0;
    }
    return Dialog::windowProc(message, wParam, lParam);
}
