/*
 * Builds and runs the system-layer dialog over DbBase's systemLayers records. KQMLayCFG makes
 * systemLayerDialogTemplate the module resource for kTemplateId while the dialog runs modally, and
 * after OK it calls AddSystemLayers. onInitDialog lays an editable grid over the frame control,
 * with a header row and one row per record. The Add button, caught in windowProc, appends a
 * default row. onOK turns every data row with a layer name back into a record, in grid order, and
 * writes the store's text form to its file.
 */
#include "app/layers/DLGMLayer.h"

#include "app/core/DrawingSetup.h"
#include "app/core/VossikResources.h"

#include "entities/GridOverFrame.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "services/FGridDataSet.h"
#include "services/LinetypeNames.h"

#include "hostapp/session/CommandStack.h"
#include "os/Resources.h"
#include "ui/controls/Button.h"

namespace {

// There is one header per Column value, in enum order, because the array is sized by Columns.
const char* const kHeaders[DLGMLayer::Columns] = {"序号", "系统名称", "系统简称", "图层名称", "颜色", "线型"};
constexpr int kRowHeight = 18;
constexpr int kLayerNameWidth = 100;
// What a new row's colour cell shows.
constexpr int kNewRowColour = 7;

} // namespace

// The grid is not in the template. onInitDialog creates it over the kGridFrame static's rectangle.
ui::DialogTemplate systemLayerDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"图层管理",
            ui::rectAt(0, 0, 355, 250),
            ui::WsPopup | ui::WsCaption,
            {{DLGMLayer::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 341, 210), 0},
             {DLGMLayer::kAdd, ui::kButtonKind, "Add", ui::rectAt(7, 227, 40, 14), tab},
             {DLGMLayer::kDelete, ui::kButtonKind, "Del", ui::rectAt(52, 227, 40, 14), tab, true},
             {DLGMLayer::kUp, ui::kButtonKind, "Up", ui::rectAt(97, 227, 40, 14), tab, true},
             {DLGMLayer::kDown, ui::kButtonKind, "Down", ui::rectAt(142, 227, 40, 14), tab, true},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(246, 227, 48, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(300, 227, 48, 14), tab}}};
}

DLGMLayer::DLGMLayer(ui::Window* parent)
    : Dialog(kTemplateId, parent),
      m_linetypes(trelmo::services::linetypeNames(CKQPath::PathApp() + "acad.lin")) {}

DLGMLayer::~DLGMLayer() = default;

bool DLGMLayer::onInitDialog() {
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    m_grid->setEditable(true);
    m_grid->enableDragAndDrop(true);
    const std::vector<Blayerdata>& systems = DbBase::instance()->systemLayers.records;
    // Row 0 is the fixed header row, so three records give four rows, with data in rows 1 to 3.
    m_grid->setRowCount(static_cast<int>(systems.size()) + 1);
    m_grid->setColumnCount(Columns);
    m_grid->setFixedRowCount(1);
    m_grid->setFixedColumnCount(1);
    for (int col = 0; col < Columns; ++col)
        FGridDataSet::SetStr(m_grid.get(), 0, col, std::string(kHeaders[col]));
    for (std::size_t k = 0; k < systems.size(); ++k)
        fillRow(static_cast<int>(k) + 1, systems[k]);
    sizeColumns();
    return Dialog::onInitDialog();
}

void DLGMLayer::fillRow(int row, const Blayerdata& system) {
    ui::Grid* grid = m_grid.get();
    // The number cell shows the row index itself, so numbering starts at 1, and a row added later
    // shows its own position.
    FGridDataSet::SetStr(grid, row, Number, row);
    FGridDataSet::SetStr(grid, row, SystemName, system.LSYNAME);
    FGridDataSet::SetStr(grid, row, Abbreviation, system.LSYJC);
    FGridDataSet::SetStr(grid, row, LayerName, system.LNAME);
    FGridDataSet::SetColor(grid, row, Colour, system.LCO, false);
    // The cell shows the record's line type and offers m_linetypes to choose from.
    FGridDataSet::SetList(grid, row, Linetype, system.LLINETYPE, m_linetypes, true);
    grid->setRowHeight(row, kRowHeight);
}

void DLGMLayer::sizeColumns() {
    for (int col = 0; col < Columns; ++col)
        m_grid->autoSizeColumn(col);
    // The layer name column's width is set after the auto-sizing, so its fixed width wins.
    m_grid->setColumnWidth(LayerName, kLayerNameWidth);
}

void DLGMLayer::addRow() {
    const int row = m_grid->insertRow("");
    // A negative row means the insert failed, and nothing is filled.
    if (row < 0)
        return;
    Blayerdata fresh;
    fresh.LCO = kNewRowColour;
    // A new row takes the first entry of the line-type list.
    fresh.LLINETYPE = m_linetypes.front();
    fillRow(row, fresh);
    sizeColumns();
    m_grid->invalidate();
    m_grid->setFocusCell(row, LayerName);
}

void DLGMLayer::onOK() {
    // Committing the cell being edited first keeps a typed but unconfirmed value from being lost.
    m_grid->endEditing();
    Blayerarr& systems = DbBase::instance()->systemLayers;
    // The grid becomes the whole new list, so rows moved by drag and drop are saved in their new
    // order.
    systems.records.clear();
    ui::Grid* grid = m_grid.get();
    // Row 0 is the header and is skipped.
    for (int row = 1; row < grid->rowCount(); ++row) {
        Blayerdata system;
        system.LSYNAME = FGridDataSet::GetStr(grid, row, SystemName);
        system.LSYJC = FGridDataSet::GetStr(grid, row, Abbreviation);
        system.LNAME = FGridDataSet::GetStr(grid, row, LayerName);
        system.LCO = FGridDataSet::GetColor(grid, row, Colour);
        system.LLINETYPE = FGridDataSet::GetStr(grid, row, Linetype);
        // A row without a layer name is dropped, whatever its other cells hold.
        if (!system.LNAME.empty())
            systems.records.push_back(std::move(system));
    }
    // The INI value is what the store loads first, so the table keeps what was saved here. A value
    // that was not stored (said on the command line) fails the command.
    systems.class2str();
    if (!systems.WriteFile())
        cad::CommandStack::instance().failCommand();
    Dialog::onOK();
}

ui::LResult DLGMLayer::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // Only a click on Add is handled here. Every other message, OK and Cancel included, goes to
    // the base dialog.
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked && ui::loWord(wParam) == kAdd) {
        addRow();
        return 0;
    }
    return Dialog::windowProc(message, wParam, lParam);
}

void KQMLayCFG() {
    // The resource scope lasts until the function returns, so the template stays found for the
    // whole of doModal.
    const os::ResourceScope resources(
        VossikResourcesWith(DLGMLayer::kTemplateId, &systemLayerDialogTemplate));
    DLGMLayer dialog;
    // Layers are added only after OK, from the records onOK has just rebuilt.
    if (dialog.doModal() == ui::IdOk)
        AddSystemLayers();
}
