/*
 * Edits the configuration store's laying-method records in a grid. onInitDialog builds an editable
 * grid over the frame, with the header row and number column fixed and row k + 1 holding record k.
 * onOK reads each record's code and description back from its row, then stores the text form and
 * writes the file, failing the command when the write fails.
 */
#include "app/blocks/DLGFsMode.h"

#include "entities/GridOverFrame.h"

#include "config/DbBase.h"
#include "services/FGridDataSet.h"

#include "hostapp/session/CommandStack.h"
#include "ui/controls/Button.h"

namespace {

const char* const kHeaders[DLGFsMode::Columns] = {"序号", "名称", "值"};

} // namespace

ui::DialogTemplate layingMethodDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"管线敷设方式表",
            ui::rectAt(0, 0, 320, 260),
            ui::WsPopup | ui::WsCaption,
            {{DLGFsMode::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 306, 220), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(211, 237, 48, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(265, 237, 48, 14), tab}}};
}

DLGFsMode::DLGFsMode(ui::Window* parent) : Dialog(kTemplateId, parent) {}

DLGFsMode::~DLGFsMode() = default;

bool DLGFsMode::onInitDialog() {
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    m_grid->setEditable(true);
    const std::vector<BLineFSdata>& methods = DbBase::instance()->layingMethods.records;
    // One extra row is the header, so record k sits on row k + 1.
    m_grid->setRowCount(static_cast<int>(methods.size()) + 1);
    m_grid->setColumnCount(Columns);
    m_grid->setFixedRowCount(1);
    m_grid->setFixedColumnCount(1);
    ui::Grid* grid = m_grid.get();
    for (int col = 0; col < Columns; ++col)
        FGridDataSet::SetStr(grid, 0, col, std::string(kHeaders[col]));
    for (std::size_t k = 0; k < methods.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        // The number column shows the 1-based row, not a value of the record.
        FGridDataSet::SetStr(grid, row, Number, row);
        FGridDataSet::SetStr(grid, row, Code, methods[k].NAMEJC);
        FGridDataSet::SetStr(grid, row, Description, methods[k].FSDATA);
    }
    for (int col = 0; col < Columns; ++col)
        m_grid->autoSizeColumn(col);
    return Dialog::onInitDialog();
}

void DLGFsMode::onOK() {
    // Ending the edit first puts a cell that is still being typed into the grid before it is read.
    m_grid->endEditing();
    BLineFSarr& methods = DbBase::instance()->layingMethods;
    ui::Grid* grid = m_grid.get();
    // Rows are read back only up to the record count, the same count the grid's rows were made
    // from.
    for (std::size_t k = 0; k < methods.records.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        methods.records[k].NAMEJC = FGridDataSet::GetStr(grid, row, Code);
        methods.records[k].FSDATA = FGridDataSet::GetStr(grid, row, Description);
    }
    // The INI value is what the store loads first, so the table follows what was saved here. A value
    // that was not stored (said on the command line) fails the command.
    methods.class2str();
    if (!methods.WriteFile())
        cad::CommandStack::instance().failCommand();
    // The dialog closes even when the file was not written.
    Dialog::onOK();
}
