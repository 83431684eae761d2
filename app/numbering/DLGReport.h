#pragma once
// The number-line report dialog "统计表输出": four sheets in tabs ("基本数据1", "基本数据2",
// "汇总表", "全系统基本表"), each shown in a grid made for it, total rows in the colour of their
// mark; the summary is rebuilt whenever its tab is chosen and after "汇总配置"; "当前页输出" and
// "全部输出" write the current sheet or all four as an XML-spreadsheet file.

#include "app/numbering/NumberReport.h"

#include "entities/lines/numbers/FNUMCountOut.h"

#include "services/CKQExcelData.h"

#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <vector>

class DLGReport : public ui::Dialog {
public:
    static constexpr int kTemplateId = 228;
    static constexpr int kSettings = 203;
    static constexpr int kTabs = 226;
    static constexpr int kWriteCurrent = 232;
    static constexpr int kWriteAll = 233;
    static constexpr int kGrid = 890347;
    static constexpr int kSummaryTab = 2;

    DLGReport();

    // The counting of the records; its scratch database lives as long as the dialog.
    FNUMCountOut m_out;
    std::vector<CKQExcelData> m_sheets;
    GroupingList m_grouping = defaultGrouping();
    // 0 一级, 1 二级, 2 三级.
    int m_level = 0;
    int m_current = 0;

    // The grid of the sheet shown last; null before the first.
    const ui::Grid* grid() const { return m_grid.get(); }

protected:
    bool onInitDialog() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void ShowSheet(const CKQExcelData& sheet);
    // The summary built anew from the grouping and level, shown: only while its tab is current.
    void RebuildSummary();
    void onTabChange();
    void runSettings();
    // The sheet named and numbered, appended to the sheets.
    void addSheet(CKQExcelData sheet, const char* name);
    // Places the tab control and the grid for a client area of that size.
    void layOut(int width, int height);

    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate reportDialogTemplate();

// KQCBE: the report of every number line's records; no dialog when the drawing has none.
void kqcbe();
