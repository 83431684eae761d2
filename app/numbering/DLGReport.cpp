/*
 * Shows the counted number-line records as four sheets in a tab control and writes them out. kqcbe
 * has FillCountOutput fill m_out before the dialog opens. onInitDialog builds the sheets from
 * m_out in a fixed order. A tab change replaces the grid with one made for the chosen sheet, and
 * the summary is rebuilt from m_grouping and m_level whenever its tab is chosen or the settings
 * dialog closes with OK.
 */
#include "app/numbering/DLGReport.h"

#include "app/core/VossikResources.h"
#include "app/numbering/DLGREPORTCFG.h"

#include "services/AcadColor.h"
#include "services/FExcelXml.h"
#include "services/FGridDataSet.h"

#include "ui/controls/Button.h"
#include "ui/controls/TabControl.h"

#include <algorithm>

namespace {

// The fixed columns before the extra one of every sheet but the summary.
constexpr int kFixedColumns = 3;
// The tab control starts below the buttons; the grid below the tabs.
constexpr int kTabsTop = 23;
constexpr int kGridBelowTabs = 20;
constexpr ui::ColorRef kWhite = 0xFFFFFF;
constexpr unsigned kGridStyle = ui::WsChild | ui::WsVisible | ui::WsBorder | ui::WsTabStop;

int checkedCount(const GroupingList& grouping) {
    return static_cast<int>(
        std::ranges::count_if(grouping, [](const GroupingEntry& entry) { return entry.first; }));
}

// The colour index a total row's mark names by its fourth character ("SUM2..." gives 2); none for
// other rows.
int markColour(const std::string& first) {
    // A fourth character that is not a digit, as in "SUMX", gives colour 0, not -1.
    if (first.find("SUM") == std::string::npos || first.size() < 4)
        return -1;
    const char digit = first[3];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

} // namespace

ui::DialogTemplate reportDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    // The settings button starts disabled; onTabChange enables it only while the summary tab is
    // current.
    return {"统计表输出",
            ui::rectAt(0, 0, 520, 320),
            ui::WsPopup | ui::WsCaption,
            {{DLGReport::kWriteCurrent, ui::kButtonKind, "当前页输出", ui::rectAt(4, 4, 60, 14), tab},
             {DLGReport::kWriteAll, ui::kButtonKind, "全部输出", ui::rectAt(68, 4, 60, 14), tab},
             {DLGReport::kSettings, ui::kButtonKind, "汇总配置", ui::rectAt(132, 4, 60, 14),
              tab | unsigned{ui::WsDisabled}},
             {DLGReport::kTabs, ui::kTabKind, "", ui::rectAt(0, kTabsTop, 520, 320 - kTabsTop), tab}}};
}

DLGReport::DLGReport() : Dialog(kTemplateId) {}

void DLGReport::addSheet(CKQExcelData sheet, const char* name) {
    sheet.name = name;
    // Numbering each sheet before storing it means every sheet holds typed whole-number cells and
    // the plain 序号 header before it is shown or written.
    NumberSheet(sheet);
    m_sheets.push_back(std::move(sheet));
}

bool DLGReport::onInitDialog() {
    // The order of the addSheet calls fixes the tab indices: the summary must be third (index 2),
    // because RebuildSummary and onTabChange index m_sheets by kSummaryTab.
    CKQExcelData vertical;
    m_out.getBSdata(vertical);
    addSheet(std::move(vertical), "基本数据1");
    CKQExcelData horizontal;
    m_out.getBHdata(horizontal);
    addSheet(std::move(horizontal), "基本数据2");
    CKQExcelData summary;
    BuildSummarySheet(m_out, m_grouping, m_level, summary);
    addSheet(std::move(summary), "汇总表");
    CKQExcelData systems;
    BuildSystemSheet(m_out, systems);
    addSheet(std::move(systems), "全系统基本表");
    auto* tabs = dynamic_cast<ui::TabControl*>(child(kTabs));
    for (const CKQExcelData& sheet : m_sheets)
        tabs->insertItem(tabs->itemCount(), sheet.name);
    tabs->setCurSel(0);
    // Tab 0 is selected to match m_current's initial 0.
    ShowSheet(m_sheets.front());
    return Dialog::onInitDialog();
}

void DLGReport::ShowSheet(const CKQExcelData& sheet) {
    // Any previous grid is emptied and destroyed before a new one is made; a sheet without rows
    // leaves no grid at all.
    if (m_grid) {
        m_grid->deleteNonFixedRows();
        m_grid->destroyWindow();
        m_grid.reset();
    }
    if (sheet.rows.empty())
        return;
    ui::Rect area = screenToClient(child(kTabs)->windowRect());
    area.top += kGridBelowTabs;
    m_grid = std::make_unique<ui::Grid>(ui::Window::Deferred{});
    m_grid->create(this, area, kGrid, kGridStyle);
    // One more fixed column than the grouping columns covers the leading 序号 column. For example,
    // on the summary with 楼层 and 房间 checked, 2 + 1 = 3 columns stay fixed, clamped to the sheet's
    // width.
    const int fixed = m_current == kSummaryTab ? checkedCount(m_grouping) : kFixedColumns;
    // The first row sets the column count; cells beyond it are dropped, and shorter rows leave
    // blanks.
    const int columns = static_cast<int>(sheet.rows.front().size());
    m_grid->setRowCount(static_cast<int>(sheet.rows.size()));
    m_grid->setColumnCount(columns);
    m_grid->setFixedRowCount(1);
    m_grid->setFixedColumnCount(std::min(fixed + 1, columns));
    for (int row = 0; row < static_cast<int>(sheet.rows.size()); ++row) {
        const auto& cells = sheet.rows[static_cast<std::size_t>(row)];
        const int colour = cells.empty() ? -1 : markColour(cells.front().text);
        // A row whose first cell holds a mark such as SUM2 is painted in the RGB of colour index
        // 2; every other row stays white.
        const ui::ColorRef background = colour < 0 ? kWhite : static_cast<ui::ColorRef>(GetRGBColor(colour));
        for (int col = 0; col < columns && col < static_cast<int>(cells.size()); ++col) {
            FGridDataSet::SetStr(m_grid.get(), row, col, cells[static_cast<std::size_t>(col)].text);
            m_grid->setItemBkColour(row, col, background);
        }
    }
    m_grid->autoSize();
}

void DLGReport::RebuildSummary() {
    if (m_current != kSummaryTab)
        return;
    CKQExcelData summary;
    BuildSummarySheet(m_out, m_grouping, m_level, summary);
    summary.name = "汇总表";
    NumberSheet(summary);
    m_sheets[kSummaryTab] = std::move(summary);
    ShowSheet(m_sheets[kSummaryTab]);
}

void DLGReport::onTabChange() {
    // The settings button is disabled on every tab change and re-enabled below only for the
    // summary.
    child(kSettings)->enableWindow(false);
    const int selected = dynamic_cast<ui::TabControl*>(child(kTabs))->curSel();
    if (selected == m_current || selected < 0)
        return;
    // m_current is set first because RebuildSummary acts only when m_current already names the
    // summary tab.
    m_current = selected;
    if (selected == kSummaryTab) {
        RebuildSummary();
        child(kSettings)->enableWindow(true);
    } else {
        ShowSheet(m_sheets[static_cast<std::size_t>(selected)]);
    }
}

void DLGReport::runSettings() {
    DLGREPORTCFG settings(m_grouping, m_level);
    // The settings dialog works on copies, so a cancel leaves the grouping, the level and the
    // shown summary unchanged.
    if (settings.doModal() != ui::IdOk)
        return;
    m_grouping = settings.m_grouping;
    m_level = settings.m_level;
    RebuildSummary();
}

void DLGReport::layOut(int width, int height) {
    // For example, a client area of 800 by 600 puts the tabs at y 23 with height 577, and the grid
    // at y 43 with height 557.
    child(kTabs)->setWindowPos(0, kTabsTop, width, height - kTabsTop, ui::NoZOrder);
    const int gridTop = kTabsTop + kGridBelowTabs;
    if (m_grid)
        m_grid->setWindowPos(0, gridTop, width, height - gridTop, ui::NoZOrder);
}

ui::LResult DLGReport::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmNotify) {
        const auto* header = ui::fromLParam<ui::NotifyHeader>(lParam);
        if (header->idFrom == kTabs && header->code == ui::TcnSelChange)
            onTabChange();
    } else if (message == ui::WmSize && child(kTabs)) {
        const auto size = static_cast<std::uintptr_t>(lParam);
        layOut(static_cast<int>(ui::loWord(size)), static_cast<int>(ui::hiWord(size)));
    } else if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        switch (ui::loWord(wParam)) {
        case kWriteCurrent:
            // The current sheet is written alone, as a one-element list. Handled clicks return 0
            // without reaching the base procedure.
            WrtietoExcelxml({m_sheets[static_cast<std::size_t>(m_current)]});
            return 0;
        case kWriteAll:
            WrtietoExcelxml(m_sheets);
            return 0;
        case kSettings:
            runSettings();
            return 0;
        default:
            break;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}

void kqcbe() {
    // Both templates are registered before the report dialog runs; only the report's registration
    // is held in a scope for the dialog's lifetime.
    VossikResourcesWith(DLGREPORTCFG::kTemplateId, &reportSettingsDialogTemplate);
    const os::ResourceScope resources(VossikResourcesWith(DLGReport::kTemplateId, &reportDialogTemplate));
    DLGReport dialog;
    // When no number line has records, FillCountOutput returns false and no dialog opens.
    if (FillCountOutput(dialog.m_out))
        dialog.doModal();
}
