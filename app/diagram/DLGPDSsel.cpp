/*
 * Lays out the PDS settings dialog in code and drives it. The layout holds a path edit with open
 * and load buttons, one show, mirror and list trio per column, and a bottom row of alignment,
 * title and gap controls. Load reads the workbook into the dialog's own CPdsTable and puts every
 * taken frame's IDF number into the first list. OK turns each shown column's list into bottom-up
 * IDF names and copies the alignment, title and gap choices into the same table. The caller reads
 * those choices from m_table afterwards.
 */
#include "app/diagram/DLGPDSsel.h"

#include "os/NumberText.h"
#include "ui/controls/Button.h"
#include "ui/controls/ListBox.h"
#include "ui/dialog/FileDialog.h"

namespace {

// The gap offered in tenths of a block width, from none to one whole width.
constexpr int kGapTenths = 10;
// Index 1 is "0.10", which matches CPdsTable's default gap of 0.1. The combo's sort keeps that
// index, because "0.00" to "1.00" already sort in numeric order.
constexpr int kDefaultGapIndex = 1;

} // namespace

ui::DialogTemplate pdsDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    // The style enums are widened to unsigned so they can be or-ed with the window style bits.
    const unsigned check = tab | unsigned{ui::BsAutoCheckBox};
    const unsigned radio = tab | unsigned{ui::BsAutoRadioButton};
    const unsigned list = tab | ui::WsVScroll | ui::LbsNotify | ui::LbsExtendedSel | ui::LbsNoIntegralHeight;
    using D = DLGPDSsel;
    ui::DialogTemplate dialog{"PDS设置对话框",
                              ui::rectAt(0, 0, 480, 342),
                              ui::WsPopup | ui::WsCaption,
                              {{-1, ui::kStaticKind, "文件位置", ui::rectAt(7, 9, 38, 10), 0},
                               {D::kPath, ui::kEditKind, "", ui::rectAt(47, 7, 350, 12), tab},
                               {D::kOpen, ui::kButtonKind, "打开", ui::rectAt(399, 7, 36, 12), tab},
                               {D::kLoad, ui::kButtonKind, "加载", ui::rectAt(437, 7, 36, 12), tab},
                               {-1, ui::kButtonKind, "位置", ui::rectAt(7, 20, 466, 288), ui::BsGroupBox}}};
    for (std::size_t k = 0; k < D::kLists.size(); ++k) {
        // Columns stand 117 units apart and each list is 115 wide, so the third column (k = 2)
        // starts at x = 241.
        const int x = 7 + 117 * static_cast<int>(k);
        dialog.controls.push_back({D::kShows[k], ui::kButtonKind, "显示", ui::rectAt(x, 30, 40, 10), check});
        dialog.controls.push_back(
            {D::kMirrors[k], ui::kButtonKind, "镜像", ui::rectAt(x + 45, 30, 40, 10), check});
        // Extended selection lets several IDFs be picked at once, and notify makes the lists
        // report clicks to the dialog.
        dialog.controls.push_back({D::kLists[k], "listbox", "", ui::rectAt(x, 42, 115, 266), list});
    }
    const std::vector<ui::ControlTemplate> bottom = {
        {-1, ui::kButtonKind, "静态", ui::rectAt(7, 311, 466, 26), ui::BsGroupBox},
        {D::kAlignTop, ui::kButtonKind, "上对齐", ui::rectAt(10, 320, 48, 10), radio | ui::WsGroup},
        {D::kAlignBottom, ui::kButtonKind, "下对齐", ui::rectAt(61, 320, 48, 10), radio},
        {D::kTitle, ui::kButtonKind, "标题", ui::rectAt(125, 320, 40, 10), check | ui::WsGroup},
        {-1, ui::kStaticKind, "两列的间距占块宽度的百分比:", ui::rectAt(172, 320, 114, 10), 0},
        {D::kGap, "combobox", "", ui::rectAt(288, 319, 60, 100),
         tab | unsigned{ui::CbsDropDown} | ui::CbsSort | ui::WsVScroll},
        {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(369, 321, 50, 14),
         tab | unsigned{ui::BsDefPushButton}},
        {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(423, 321, 50, 14), tab}};
    // The bottom row goes after the column controls, so the tab order runs path row, columns, then
    // bottom row.
    dialog.controls.insert(dialog.controls.end(), bottom.begin(), bottom.end());
    return dialog;
}

DLGPDSsel::DLGPDSsel(ui::Window* parent) : Dialog(kTemplateId, parent) {}

bool DLGPDSsel::onInitDialog() {
    // Top alignment, every column shown and the title on match CPdsTable's own defaults.
    checkRadioButton(kAlignTop, kAlignBottom, kAlignTop);
    for (const int show : kShows)
        checkDlgButton(show, 1);
    checkDlgButton(kTitle, 1);
    // The combo is wrapped before strings are added, so they go through m_gap.
    subclassDlgItem(kGap, m_gap);
    // Whole tenths, so the last entry is exactly "1.00".
    for (int tenths = 0; tenths <= kGapTenths; ++tenths)
        m_gap.addString(os::formatFixed(tenths / 10.0, 2));
    m_gap.setCurSel(kDefaultGapIndex);
    for (std::size_t k = 0; k < kLists.size(); ++k)
        subclassDlgItem(kLists[k], m_lists[k]);
    // GetPath fills in and keeps the default workbook path when none was set.
    setDlgItemText(kPath, m_table.GetPath());
    return Dialog::onInitDialog();
}

ui::LResult DLGPDSsel::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // Only clicks on Open and Load are handled here; every other message, OK and Cancel included,
    // goes to the base dialog.
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        const int id = static_cast<int>(ui::loWord(wParam));
        if (id == kOpen) {
            OnOpen();
            return 0;
        }
        if (id == kLoad) {
            OnLoad();
            return 0;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}

void DLGPDSsel::OnOpen() {
    // The chooser starts from the current edit text, and only a confirmed choice replaces it.
    ui::FileDialog chooser(true, "", dlgItemText(kPath), 0, kPdsWorkbookFilter, this);
    if (chooser.doModal() == ui::IdOk)
        setDlgItemText(kPath, chooser.pathName());
}

void DLGPDSsel::OnLoad() {
    m_table.path = dlgItemText(kPath);
    // An empty path returns before anything is cleared, so the lists keep their previous entries.
    if (m_table.path.empty())
        return;
    // ReadWorkbook appends, so the old rows must go first or a second load would list every IDF
    // twice.
    m_table.ClearRows();
    m_table.ReadWorkbook();
    for (CInterDragListBox& list : m_lists)
        for (int i = list.count() - 1; i >= 0; --i)
            list.deleteString(i);
    for (const PdsIdfRow& row : m_table.rows)
        m_lists.front().addString(row.ValueOf(kPdsIdfColumn));
}

void DLGPDSsel::onOK() {
    m_table.columns.clear();
    for (std::size_t k = 0; k < kLists.size(); ++k) {
        // Unchecked columns are skipped entirely, so m_table.columns holds only shown columns and
        // each has show set.
        if (isDlgButtonChecked(kShows[k]) != 1)
            continue;
        PdsColumnSetting& column = m_table.columns.emplace_back();
        column.show = true;
        column.mirror = isDlgButtonChecked(kMirrors[k]) == 1;
        // The list's top entry is the column's top block.
        for (int i = m_lists[k].count() - 1; i >= 0; --i)
            column.idfNames.push_back(m_lists[k].itemText(i));
    }
    m_table.alignTop = isDlgButtonChecked(kAlignTop) == 1;
    m_table.title = isDlgButtonChecked(kTitle) == 1;
    // The text is parsed, so a typed gap works as well as a listed one; "0.30" gives 0.3 of a
    // block width.
    m_table.gap = os::parseDouble(dlgItemText(kGap));
    Dialog::onOK();
}
