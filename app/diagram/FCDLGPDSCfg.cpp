/*
 * Runs the wiring-table dialog on a copy of the store's two line tables, each shown as an editable
 * grid laid over its frame control. Grid cells reach the tables only when saving. Import reads a
 * workbook into the tables and rebuilds both grids. Export writes the grids, not the tables, so
 * unsaved edits go out too. Saving to the drawing copies the tables back into the store; saving to
 * the system stores them in the project database and fails the command if that fails.
 */
#include "app/diagram/FCDLGPDSCfg.h"

#include "app/core/VossikResources.h"
#include "app/diagram/WiringTableSheets.h"

#include "entities/GridOverFrame.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "services/CExcelWriter.h"
#include "services/FGridDataSet.h"
#include "services/KQExceldata.h"

#include "hostapp/session/CommandStack.h"
#include "os/Resources.h"
#include "ui/controls/Button.h"
#include "ui/dialog/FileDialog.h"

#include <vector>

namespace {

// Import offers only .xls workbooks.
constexpr const char* kWorkbookFilter = "Excel File|*.xls|";

// The grid of a table in the dialog's frame: every cell of the table, its first row and column as
// the fixed header cells. The old grid goes first; an empty table gets none.
void showTable(ui::Dialog& dialog, std::unique_ptr<ui::Grid>& grid, int frame, int id, const KQGrid& table) {
    // The old grid's rows are cleared and the grid destroyed before anything else, so an empty
    // table leaves the pointer null rather than a stale grid.
    if (grid)
        grid->deleteNonFixedRows();
    grid.reset();
    const int rows = table.GetRowS();
    const int columns = table.GetColS();
    if (rows == 0 || columns == 0)
        return;
    // The grid is laid over the frame control under its own id; row 0 and column 0 become fixed
    // headers, so a 5 by 3 table gives 4 editable rows of 2 editable cells.
    grid = gridOverFrame(dialog, frame, id, kBorderedGridStyle);
    grid->setEditable(true);
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            FGridDataSet::SetStr(grid.get(), row, column, table.GetData(row, column));
    for (int column = 0; column < columns; ++column)
        grid->autoSizeColumn(column);
}

// The table takes every cell text of the grid; a missing grid (its table was empty) leaves it empty.
void collectTable(ui::Grid* grid, KQGrid& table) {
    table.clear();
    if (!grid)
        return;
    // The table is sized from the grid itself, header row and column included, so it takes back
    // exactly the cells showTable wrote.
    table.SetNum(grid->rowCount(), grid->columnCount());
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            table.SetData(row, column, FGridDataSet::GetStr(grid, row, column));
}

} // namespace

ui::DialogTemplate wiringTableDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    using D = FCDLGPDSCfg;
    return {"PDS块点块线",
            ui::rectAt(0, 0, 517, 322),
            ui::WsPopup | ui::WsCaption,
            {{D::kImport, ui::kButtonKind, "导入配置", ui::rectAt(7, 7, 60, 14), tab},
             {D::kExport, ui::kButtonKind, "导出配置", ui::rectAt(72, 7, 60, 14), tab},
             {D::kSaveToDrawing, ui::kButtonKind, "保存到本文件", ui::rectAt(137, 7, 60, 14), tab},
             {D::kSaveToSystem, ui::kButtonKind, "保存到系统", ui::rectAt(202, 7, 60, 14), tab},
             {D::kBlockLineFrame, ui::kStaticKind, "", ui::rectAt(7, 25, 326, 290), 0},
             {D::kPipeLineFrame, ui::kStaticKind, "", ui::rectAt(340, 25, 170, 269), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(400, 300, 50, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(460, 300, 50, 14), tab}}};
}

FCDLGPDSCfg::FCDLGPDSCfg(ui::Window* parent)
    : Dialog(kTemplateId, parent), m_lines(DbBase::instance()->lineGrids) {}

FCDLGPDSCfg::~FCDLGPDSCfg() = default;

bool FCDLGPDSCfg::onInitDialog() {
    // Base initialisation creates the frame controls the grids are laid over, so the grids can
    // only be built after it.
    const bool focus = Dialog::onInitDialog();
    ShowBlockLineGrid();
    ShowPipeLineGrid();
    return focus;
}

void FCDLGPDSCfg::ShowBlockLineGrid() {
    showTable(*this, m_blockLineGrid, kBlockLineFrame, kBlockLineGrid, m_lines.blockLines.grid);
}

void FCDLGPDSCfg::ShowPipeLineGrid() {
    showTable(*this, m_pipeLineGrid, kPipeLineFrame, kPipeLineGrid, m_lines.pipeLines.grid);
}

void FCDLGPDSCfg::CollectGrids() {
    collectTable(m_blockLineGrid.get(), m_lines.blockLines.grid);
    collectTable(m_pipeLineGrid.get(), m_lines.pipeLines.grid);
}

void FCDLGPDSCfg::ReadWorkbook(const std::string& path) {
    // The sheets are taken by position, 0 into the pipe-line table and 1 into the block-line
    // table, matching the order the names are asked in.
    const std::vector<KQExceldata> sheets =
        trelmo::services::loadSheets(path, {kPipeLineSheet, kBlockLineSheet});
    ReadSheetTable(sheets[0], m_lines.pipeLines.grid);
    ReadSheetTable(sheets[1], m_lines.blockLines.grid);
}

void FCDLGPDSCfg::OnImport() {
    // The open dialog proposes 配线配管表.xls in the project folder; cancelling leaves tables and grids
    // untouched.
    ui::FileDialog chooser(true, "", CKQPath::PathPrj() + "\\配线配管表.xls", 0, kWorkbookFilter, this);
    if (chooser.doModal() != ui::IdOk)
        return;
    ReadWorkbook(chooser.pathName());
    // Both grids are rebuilt from the freshly read tables, dropping edits not yet saved.
    ShowBlockLineGrid();
    ShowPipeLineGrid();
}

void FCDLGPDSCfg::OnExport() {
    // A table with no grid gives a sheet without rows.
    std::vector<CKQExcelData> sheets{SheetOfGrid(kPipeLineSheet, m_pipeLineGrid.get()),
                                     SheetOfGrid(kBlockLineSheet, m_blockLineGrid.get())};
    WriteExceldata(sheets);
}

void FCDLGPDSCfg::OnSaveToDrawing() {
    CollectGrids();
    m_lines.pipeLines.setthisfile();
    m_lines.blockLines.setthisfile();
    // The whole working copy replaces the store's line grids.
    DbBase::instance()->lineGrids = m_lines;
}

void FCDLGPDSCfg::OnSaveToSystem() {
    CollectGrids();
    // Tables that were not stored (said on the command line) fail the command.
    if (!m_lines.savefiledb())
        cad::CommandStack::instance().failCommand();
}

// Only clicks on the four tool buttons are handled here and answer 0; everything else, OK and
// Cancel included, goes to the base dialog.
ui::LResult FCDLGPDSCfg::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        switch (ui::loWord(wParam)) {
        case kImport:
            OnImport();
            return 0;
        case kExport:
            OnExport();
            return 0;
        case kSaveToDrawing:
            OnSaveToDrawing();
            return 0;
        case kSaveToSystem:
            OnSaveToSystem();
            return 0;
        default:
            break;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}

void runWiringTableDialog() {
    // The scope makes the template function available for this template id; declared before the
    // dialog, it is destroyed after it.
    const os::ResourceScope resources(
        VossikResourcesWith(FCDLGPDSCfg::kTemplateId, &wiringTableDialogTemplate));
    FCDLGPDSCfg dialog;
    dialog.doModal();
}
