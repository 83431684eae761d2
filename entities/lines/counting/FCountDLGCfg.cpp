/*
 * Shows one block's quantity for each type of a system in a two-row grid and appends them to the
 * shared configuration on OK. `onInitDialog` fills the system list and lays the grid out for the
 * first system's types. `onOK` reads the grid back against whichever system is selected at that
 * moment.
 */
#include "entities/lines/counting/FCountDLGCfg.h"

#include "entities/GridOverFrame.h"
#include "entities/lines/counting/CountingDialogs.h"

#include "services/FGridDataSet.h"

#include "os/Resources.h"
#include "ui/controls/Button.h"
#include "ui/dialog/DialogTemplate.h"

// The grid is not in the description: it is created later over the empty static frame
// `kGridFrame`.
ui::DialogTemplate configDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {
        "图块管线配置表",
        {0, 0, 537, 185},
        ui::WsPopup | ui::WsCaption,
        {{-1, ui::kStaticKind, "系统名称", {10, 12, 70, 30}, 0},
         {FCountDLGCfg::kSystemCombo, "combobox", "", {75, 10, 260, 30}, tab | ui::CbsDropDown | ui::CbsSort},
         {FCountDLGCfg::kGridFrame, ui::kStaticKind, "", {10, 40, 527, 140}, 0},
         {ui::IdOk, ui::kButtonKind, "确定", {260, 150, 340, 172}, tab | unsigned{ui::BsDefPushButton}},
         {ui::IdCancel, ui::kButtonKind, "取消", {350, 150, 430, 172}, tab},
         {218, ui::kButtonKind, "放弃改块", {440, 150, 527, 172}, tab}}};
}

FCountDLGCfg::FCountDLGCfg(std::string blockName) : Dialog(kTemplateId), m_blockName(std::move(blockName)) {}

FCountDLGCfg::~FCountDLGCfg() = default;

bool FCountDLGCfg::onInitDialog() {
    subclassDlgItem(kSystemCombo, m_system);
    cad::StringArray names;
    FCountBase::instance()->GetSysNameS(names);
    for (const std::string& name : names)
        m_system.addString(name);
    // The first entry is selected, so the grid below follows that system. With no systems, the
    // lookup finds nothing and the grid gets only its label column.
    m_system.setCurSel(0);

    SYSGXdata system;
    FCountBase::instance()->GetsysData(m_system.text(), system);
    const int n = static_cast<int>(system.items.size());
    m_grid = gridOverFrame(*this, kGridFrame, kGridId, kPlainGridStyle);
    // Row 0 is a fixed header of type names. Row 1 holds the block name and a quantity for each
    // type, starting at "0", with column 0 fixed for the labels.
    m_grid->setRowCount(2);
    m_grid->setColumnCount(n + 1);
    m_grid->setFixedRowCount(1);
    m_grid->setFixedColumnCount(1);
    FGridDataSet::SetStr(m_grid.get(), 0, 0, std::string("图块名称"));
    FGridDataSet::SetStr(m_grid.get(), 1, 0, m_blockName);
    for (int j = 1; j <= n; ++j) {
        FGridDataSet::SetStr(m_grid.get(), 0, j, system.items[static_cast<std::size_t>(j - 1)].name);
        FGridDataSet::SetStr(m_grid.get(), 1, j, std::string("0"));
    }
    m_grid->autoSize();
    return Dialog::onInitDialog();
}

void FCountDLGCfg::onOK() {
    // Commits a cell still being edited so that its value is read below.
    m_grid->endEditing();
    SYSGXdata system;
    FCountBase::instance()->GetsysData(m_system.text(), system);
    for (std::size_t j = 1; j <= system.items.size(); ++j) {
        const int col = static_cast<int>(j);
        // The grid was built once for the first system: a type it has no column for counts 0.
        const bool inGrid = col < m_grid->columnCount();
        GXItem item;
        item.isConduit = system.items[j - 1].isConduit;
        item.name = inGrid ? FGridDataSet::GetStr(m_grid.get(), 0, col) : system.items[j - 1].name;
        item.count = inGrid ? FGridDataSet::Getint(m_grid.get(), 1, col) : 0;
        m_data.sys.items.push_back(item);
    }
    m_data.sys.system = m_system.text();
    m_data.blockName = m_blockName;
    // A block configured twice gets two entries rather than one merged entry, and `GetBlkData`
    // returns the earlier one.
    FCountBase::instance()->blocks.push_back(m_data);
    Dialog::onOK();
}
