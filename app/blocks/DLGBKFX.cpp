/*
 * Implements the analysis dialog. The constructor loads the ignore list, onInitDialog fills a grid
 * with one row per entry, and onOK validates the names and scale and copies the edits back into
 * the entries. The two extra buttons either move rows into the ignore list or clear that list and
 * ask for a restart. The destructor saves the ignore list, so both buttons' changes to it persist.
 */
#include "app/blocks/DLGBKFX.h"

#include "app/blocks/BlockPictures.h"

#include "entities/GridOverFrame.h"

#include "services/FGridDataSet.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/KQGridARX.h"
#include "toolkit/KQLayer.h"

#include "cad/SymbolTable.h"
#include "hostapp/session/DocumentManager.h"
#include "os/CleanupFailure.h"
#include "os/NumberText.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"
#include "ui/controls/ProgressControl.h"

namespace {

// The headers are in the column order of the Columns enumeration, which fillRow and the readers
// index by.
const char* const kHeaders[DLGBKFX::Columns] = {"序号", "块名", "数量", "统计名", "图片", "ID", "图层"};
constexpr int kLayerColumnWidth = 100;
constexpr int kIconSize = 32;
constexpr double kSmallestScale = 0.1;

} // namespace

ui::DialogTemplate blockAnalysisDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    const unsigned check = tab | unsigned{ui::BsAutoCheckBox};
    return {
        "图块分析",
        ui::rectAt(0, 0, 494, 314),
        ui::WsPopup | ui::WsCaption,
        {{DLGBKFX::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 480, 276), 0},
         {DLGBKFX::kSortByPicture, ui::kButtonKind, "分析图片并按图片排序", ui::rectAt(7, 291, 90, 14),
          tab | unsigned{ui::WsDisabled}},
         {DLGBKFX::kProgress, ui::kProgressKind, "", ui::rectAt(101, 291, 60, 14), 0},
         {DLGBKFX::kRemoveRows, ui::kButtonKind, "从表中删除", ui::rectAt(165, 291, 50, 14), tab},
         {DLGBKFX::kRestoreIgnored, ui::kButtonKind, "恢复被忽略的图块", ui::rectAt(219, 291, 70, 14), tab},
         {DLGBKFX::kFixedScale, ui::kButtonKind, "固定比例替换", ui::rectAt(293, 291, 56, 14), check},
         {DLGBKFX::kScale, ui::kEditKind, "", ui::rectAt(351, 291, 24, 14), tab},
         {DLGBKFX::kFixedZeroAngle, ui::kButtonKind, "固定0角度", ui::rectAt(379, 291, 46, 14), check},
         {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(429, 283, 58, 14),
          tab | unsigned{ui::BsDefPushButton}},
         {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(429, 299, 58, 14), tab}}};
}

// The ignore list is loaded before CollectBlockAnalysis runs, so ignored blocks never become
// entries.
DLGBKFX::DLGBKFX() : Dialog(kTemplateId) {
    KQGridARX::open(kIgnoreTable, m_ignored);
}

DLGBKFX::~DLGBKFX() {
    // The save runs inside cleanUp because it happens during destruction.
    os::cleanUp([this] { KQGridARX::Save(kIgnoreTable, m_ignored); });
}

bool DLGBKFX::onInitDialog() {
    setDlgItemText(kScale, "1");
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    m_grid->setEditable(true);
    // The grid has one row per entry plus a title row, so grid row r holds entry r - 1.
    m_grid->setRowCount(static_cast<int>(m_entries.size()) + 1);
    m_grid->setColumnCount(Columns);
    m_grid->setFixedRowCount(1);
    // The number, block name and reference count columns are fixed, leaving the statistic name and
    // the layer as the columns the user edits.
    m_grid->setFixedColumnCount(3);
    m_images.create(kIconSize, kIconSize);
    m_grid->setImageList(&m_images);
    for (int col = 0; col < Columns; ++col)
        FGridDataSet::SetStr(m_grid.get(), 0, col, std::string(kHeaders[col]));
    // The empty first choice means "no layer"; applyLayer skips rows that keep it.
    cad::StringArray layers{""};
    KQLayer::GetAllLayerName(layers, cad::DocumentManager::instance().workingDatabase());
    for (std::size_t k = 0; k < m_entries.size(); ++k)
        fillRow(static_cast<int>(k) + 1, m_entries[k], layers);
    m_grid->autoSize();
    m_grid->setColumnWidth(Layer, kLayerColumnWidth);
    return Dialog::onInitDialog();
}

void DLGBKFX::fillRow(int row, const BKFXData& entry, const cad::StringArray& layers) {
    ui::Grid* grid = m_grid.get();
    // Row numbers shown start at 1 because row 0 holds the titles.
    FGridDataSet::SetStr(grid, row, Number, row);
    FGridDataSet::SetStr(grid, row, BlockName, entry.blockName);
    FGridDataSet::SetStr(grid, row, RefCount, entry.refCount);
    FGridDataSet::SetStr(grid, row, StatName, entry.statName);
    const int picture = AddBlockPicture(entry.record, m_images);
    if (picture >= 0)
        grid->setItemImage(row, Picture, picture);
    FGridDataSet::SetStr(grid, row, Id, std::string("0"));
    // The layer cell starts empty and offers the drawing's layers as its choices.
    FGridDataSet::SetList(grid, row, Layer, std::string(), layers, true);
}

std::optional<std::string> DLGBKFX::invalidStatName() const {
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        std::string name = FGridDataSet::GetStr(m_grid.get(), row, StatName);
        // The check accepts only names valid for a symbol table record; the first bad row's name
        // is returned.
        if (!cad::SymbolTableRecord::isValidName(name, false))
            return name;
    }
    return std::nullopt;
}

void DLGBKFX::applyLayer(int row) const {
    const std::string layer = FGridDataSet::GetStr(m_grid.get(), row, Layer);
    if (layer.empty())
        return;
    const std::string block = FGridDataSet::GetStr(m_grid.get(), row, BlockName);
    cad::ObjectId record;
    if (CKQBlk::GetRecid(block, record))
        KQLayer::SetEntLayer(CKQBlk::GetAllEnt(record), layer);
    cad::ObjectIdArray refs;
    if (GetBlockReferences(block, refs))
        KQLayer::SetEntLayer(refs, layer);
}

void DLGBKFX::onOK() {
    // Ending the edit first makes sure a cell still being typed in is read with its new text.
    m_grid->endEditing();
    // A name that cannot name a block would leave its block unreplaced, or misnamed: told while
    // the user can still change it, before anything is changed.
    if (const std::optional<std::string> name = invalidStatName()) {
        ui::messageBox("统计名\"" + *name + "\"不能用作图块名称,请重新输入");
        return;
    }
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        // Row r maps to entry r - 1, which relies on removeSelectedRows deleting entries and rows
        // together.
        BKFXData& entry = m_entries[static_cast<std::size_t>(row) - 1];
        entry.blockName = FGridDataSet::GetStr(m_grid.get(), row, BlockName);
        entry.statName = FGridDataSet::GetStr(m_grid.get(), row, StatName);
        // Layers are applied to the block's entities and its references as each row is read.
        applyLayer(row);
    }
    m_fixedZeroAngle = isDlgButtonChecked(kFixedZeroAngle) == 1;
    m_fixedScale = false;
    if (isDlgButtonChecked(kFixedScale) == 1) {
        const double scale = os::parseDouble(dlgItemText(kScale));
        // Writing the test in negated form also rejects a NaN, and any scale below 0.1, such as
        // 0.05.
        if (!(scale >= kSmallestScale)) {
            ui::messageBox("你设置的比例太小，请重新调整");
            return;
        }
        m_fixedScale = true;
        // The scale is kept only when the fixed-scale box is checked; otherwise m_fixedScale stays
        // false.
        m_scale = scale;
    }
    Dialog::onOK();
}

void DLGBKFX::removeSelectedRows() {
    // Rows are walked from the bottom, so deleting a row does not shift the rows still to be
    // checked.
    for (int row = m_grid->rowCount() - 1; row >= 1; --row) {
        bool selected = false;
        // A row counts as selected when any one of its cells is selected.
        for (int col = 0; col < Columns && !selected; ++col)
            selected = m_grid->isCellSelected(row, col);
        if (!selected)
            continue;
        // The removed block joins the ignore list, which the destructor saves for later analyses.
        m_ignored.push_back(FGridDataSet::GetStr(m_grid.get(), row, BlockName));
        m_entries.erase(m_entries.begin() + (row - 1));
        m_grid->deleteRow(row);
    }
    m_grid->invalidate();
}

void DLGBKFX::restoreIgnored() {
    if (ui::messageBox("是否确定要恢复被忽略的图块\n是 需要点击取消后重新运行本功能", {}, ui::Buttons::YesNo,
                       ui::Icon::Question) != ui::Answer::Yes)
        return;
    // An empty grid is saved, then the table is read back, so m_ignored matches what is stored.
    KQGridARX::Save(kIgnoreTable, KQGrid());
    m_ignored.clear();
    KQGridARX::open(kIgnoreTable, m_ignored);
    m_restart = true;
    // Closing with Cancel means no replacement runs; m_restart makes RunBlockAnalysis start
    // afresh.
    endDialog(ui::IdCancel);
}

ui::LResult DLGBKFX::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // Only button clicks from the two extra buttons are handled here; everything else goes to the
    // base dialog.
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        if (ui::loWord(wParam) == kRemoveRows) {
            removeSelectedRows();
            return 0;
        }
        if (ui::loWord(wParam) == kRestoreIgnored) {
            restoreIgnored();
            return 0;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}
