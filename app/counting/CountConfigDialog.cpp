/*
 * Runs the dialog "统计配置", which edits two things. The first is the statistics table's layout: text
 * style, height, scale, and each column's width and visibility. SaveLayout writes it straight into
 * the shared store and to its file. The second is the counting-block table. Its rows can come from
 * the table stored in the drawing, from the project table, or from workbooks kept in the project's
 * "kqcountcfg" folder. m_working holds the chosen source and feeds the grid. OK turns the grid's
 * rows into the store's countBlocks and stores them in the drawing.
 */
#include "app/counting/CountConfigDialog.h"

#include "app/blocks/BlockCountWorkbook.h"
#include "app/core/DrawingSetup.h"
#include "app/core/VossikResources.h"

#include "entities/GridOverFrame.h"
#include "entities/ReportCells.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "services/CExcelWriter.h"
#include "services/CKQFile.h"
#include "services/FGridDataSet.h"
#include "services/KQExceldata.h"
#include "services/WhiteSpace.h"
#include "toolkit/CTextStyle.h"
#include "toolkit/DrawingStrings.h"

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "os/AsciiCase.h"
#include "os/Files.h"
#include "os/NumberText.h"
#include "os/Resources.h"
#include "ui/controls/Button.h"
#include "ui/dialog/FileDialog.h"

#include <vector>

namespace {

constexpr const char* kFolderName = "kqcountcfg";
// The spreadsheet application writes .xlsx files and reads both kinds by their content, so the
// workbooks of the folder are the files of either extension.
constexpr const char* kWorkbookExtensions[] = {".xls", ".xlsx"};
// The file chooser lists only .xls files, although both extensions are accepted in the folder.
constexpr const char* kWorkbookFilter = "Excel File|*.xls|";
// Column 0 numbers the rows, column 1 holds the block name, and the columns after it hold the
// counting fields.
constexpr int kCountColumns = 7;
constexpr int kBlockNameColumn = 1;

// The layout grid's rows: the column titles (the fixed header row), the widths and the check boxes.
enum LayoutRow { TitleRow, WidthRow, ShownRow, LayoutRows };
const char* const kLayoutRowTitles[LayoutRows] = {"名称", "宽度", "显示"};

// A reference into the shared store, so every change made through it is live at once. For example,
// FillLayoutGrid sets a zero scale to 1 in the store.
KQBLKCShowdataarr& layout() {
    return DbBase::instance()->countTableLayout;
}

// Compares the file's extension with each accepted one, ignoring case. So "PLAN.XLS" is taken.
bool isWorkbook(const std::string& path) {
    const std::string extension = CKQFile::GetFileExt(path.c_str());
    for (const char* accepted : kWorkbookExtensions)
        if (os::equalsIgnoringCase(extension, accepted))
            return true;
    return false;
}

// The block name and the counting fields of a record, in the table grid's column order from 1.
std::vector<std::string*> recordFields(EntCount& record) {
    std::vector<std::string*> fields{&record.BBNAME};
    for (std::string* field : CountSheetFields(record))
        fields.push_back(field);
    return fields;
}

} // namespace

// The two frame statics are only placeholders; the layout and table grids are laid over them.
ui::DialogTemplate countConfigDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    const unsigned list = tab | unsigned{ui::CbsDropDownList} | ui::WsVScroll;
    using D = DLGBLKCOUNTCFG;
    return {"统计配置",
            ui::rectAt(0, 0, 574, 299),
            ui::WsPopup | ui::WsCaption,
            {{-1, ui::kStaticKind, "文字样式", ui::rectAt(7, 9, 36, 10), 0},
             {D::kTextStyle, "combobox", "", ui::rectAt(45, 7, 90, 120), list},
             {-1, ui::kStaticKind, "表格高度", ui::rectAt(145, 9, 36, 10), 0},
             {D::kTableHeight, ui::kEditKind, "", ui::rectAt(183, 7, 50, 14), tab},
             {-1, ui::kStaticKind, "缩放比例", ui::rectAt(243, 9, 36, 10), 0},
             {D::kScale, ui::kEditKind, "", ui::rectAt(281, 7, 50, 14), tab},
             {D::kSaveLayout, ui::kButtonKind, "保存", ui::rectAt(341, 7, 50, 14), tab, true},
             {D::kSaveAsDefault, ui::kButtonKind, "保存为软件缺省", ui::rectAt(395, 7, 70, 14), tab, true},
             {-1, ui::kStaticKind, "统计表的设置", ui::rectAt(7, 26, 80, 10), 0},
             {D::kLayoutFrame, ui::kStaticKind, "", ui::rectAt(7, 37, 560, 60), 0},
             {-1, ui::kStaticKind, "配置表类型", ui::rectAt(7, 105, 44, 10), 0},
             {D::kConfigType, "combobox", "", ui::rectAt(53, 103, 300, 120), list},
             {D::kImport, ui::kButtonKind, "导入Excel配置", ui::rectAt(361, 103, 60, 14), tab},
             {D::kExport, ui::kButtonKind, "导出Excel", ui::rectAt(425, 103, 50, 14), tab},
             {-1, ui::kStaticKind, "配置表的内容", ui::rectAt(7, 122, 80, 10), 0},
             {D::kTableFrame, ui::kStaticKind, "", ui::rectAt(7, 133, 560, 140), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(453, 278, 54, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(513, 278, 54, 14), tab}}};
}

// The project table is read from its file. The drawing's table starts as a copy of it and is
// replaced by the drawing's own stored text when there is any.
DLGBLKCOUNTCFG::DLGBLKCOUNTCFG() : Dialog(kTemplateId), m_folder(CKQPath::PathPrj() + kFolderName) {
    m_project.RedFile();
    m_project.db2class();
    m_drawing = m_project;
    std::string text;
    if (modereadstr(kCountBlockString, text)) {
        m_drawing.text = text;
        m_drawing.str2class();
    }
}

// m_working is set after the layout grid is filled and before FillCountGrid reads it. The list's
// entry 0 is this drawing's table, which matches that choice; entry 1 is the project table, and
// the folder's workbooks follow.
bool DLGBLKCOUNTCFG::onInitDialog() {
    subclassDlgItem(kTextStyle, m_styles);
    subclassDlgItem(kConfigType, m_types);
    FillLayoutGrid();
    m_working = m_drawing;
    FillCountGrid();
    m_types.addString(kThisDrawing);
    m_types.addString(kProjectTable);
    cad::StringArray files;
    CKQFile::GetAllFilesInPath(files, m_folder, "*.*", 0);
    for (const std::string& file : files)
        if (isWorkbook(file))
            m_types.addString(file);
    m_types.setCurSel(0);
    return Dialog::onInitDialog();
}

void DLGBLKCOUNTCFG::FillLayoutGrid() {
    KQBLKCShowdataarr& shown = layout();
    cad::StringArray styles;
    CTextStyle::GetAllTextStyleName(styles, cad::DocumentManager::instance().workingDatabase());
    // When no style matches the stored one, the first style is selected.
    int selected = 0;
    for (const std::string& style : styles) {
        const int index = m_styles.addString(style);
        if (style == shown.textStyle)
            selected = index;
    }
    m_styles.setCurSel(selected);
    setDlgItemText(kTableHeight, os::formatFixed(shown.tableHeight, 2));
    if (shown.scale == 0)
        shown.scale = 1.0;
    setDlgItemText(kScale, os::formatFixed(shown.scale, 2));

    m_layoutGrid = gridOverFrame(*this, kLayoutFrame, kLayoutGrid, kBorderedGridStyle);
    ui::Grid* grid = m_layoutGrid.get();
    grid->setEditable(true);
    grid->setRowCount(LayoutRows);
    // One column per layout record, plus column 0 for the row titles.
    grid->setColumnCount(static_cast<int>(shown.records.size()) + 1);
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    for (int row = 0; row < LayoutRows; ++row)
        FGridDataSet::SetStr(grid, row, 0, std::string(kLayoutRowTitles[row]));
    for (std::size_t k = 0; k < shown.records.size(); ++k) {
        const int col = static_cast<int>(k) + 1;
        FGridDataSet::SetStr(grid, TitleRow, col, shown.records[k].title);
        FGridDataSet::SetStr(grid, WidthRow, col, shown.records[k].width, 1);
        FGridDataSet::SetCheck(grid, ShownRow, col, shown.records[k].shown);
    }
    grid->autoSize();
}

void DLGBLKCOUNTCFG::FillCountGrid() {
    // The old grid is dropped first. An empty table therefore leaves no grid, so export does
    // nothing and OK stores an empty table.
    m_tableGrid.reset();
    if (m_working.records.empty())
        return;
    m_tableGrid = gridOverFrame(*this, kTableFrame, kTableGrid, kBorderedGridStyle);
    ui::Grid* grid = m_tableGrid.get();
    grid->setEditable(true);
    grid->setRowCount(static_cast<int>(m_working.records.size()) + 1);
    grid->setColumnCount(kCountColumns);
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    for (int col = 0; col < kCountColumns; ++col)
        FGridDataSet::SetStr(grid, 0, col, std::string(kCountSheetTitles[col]));
    for (std::size_t k = 0; k < m_working.records.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        // Column 0 shows the row's 1-based number.
        FGridDataSet::SetStr(grid, row, 0, row);
        int col = kBlockNameColumn;
        for (const std::string* field : recordFields(m_working.records[k]))
            FGridDataSet::SetStr(grid, row, col++, *field);
    }
    grid->autoSize();
}

// Edits made in the grid never reach m_working, so choosing another source discards them. Choosing
// a workbook reads its file again on each selection.
void DLGBLKCOUNTCFG::OnConfigTypeChange() {
    const std::string source = m_types.itemText(m_types.curSel());
    if (source == kThisDrawing)
        m_working = m_drawing;
    else if (source == kProjectTable)
        m_working = m_project;
    else
        ImportWorkbook(source);
    FillCountGrid();
}

// Row 0 of the sheet is taken as the header and skipped, and fields are read from column 1 on.
// Only the name is trimmed. A row whose name is blank after trimming, such as "  ", is left out.
void DLGBLKCOUNTCFG::ImportWorkbook(const std::string& path) {
    m_working.records.clear();
    const KQExceldata sheet(path, kCountSheetName);
    for (int row = 1; row < sheet.rowcount; ++row) {
        EntCount record;
        int col = kBlockNameColumn;
        for (std::string* field : recordFields(record))
            *field = sheet.GetData(row, col++);
        record.BBNAME = trelmo::services::trimmed(record.BBNAME);
        if (!record.BBNAME.empty())
            m_working.records.push_back(std::move(record));
    }
}

// The grid shows the imported rows even when copying the workbook into the folder fails.
void DLGBLKCOUNTCFG::OnImportExcel() {
    ui::FileDialog chooser(true, "", "", 0, kWorkbookFilter, this);
    if (chooser.doModal() != ui::IdOk)
        return;
    const std::string chosen = chooser.pathName();
    ImportWorkbook(chosen);
    FillCountGrid();
    // The copy replaces a workbook of the same name; a copy that fails leaves the list as it was.
    const std::string copy = m_folder + "/" + CKQFile::GetFileName(chosen.c_str());
    std::string bytes;
    if (!CKQFile::CreateDir(m_folder) || !os::readFile(chosen, bytes) || !os::replaceFile(copy, bytes))
        return;
    // An entry already listed under the copy's path is selected; otherwise the path is added and
    // the new entry selected.
    const int listed = m_types.findStringExact(-1, copy);
    m_types.setCurSel(listed >= 0 ? listed : m_types.addString(copy));
}

// The grid is exported as it stands, including the header row and the number column, every cell as
// text.
void DLGBLKCOUNTCFG::OnExportExcel() {
    if (!m_tableGrid)
        return;
    CKQExcelData sheet;
    sheet.name = kCountSheetName;
    for (int row = 0; row < m_tableGrid->rowCount(); ++row) {
        std::vector<CKQExcelCellData>& cells = sheet.rows.emplace_back();
        for (int col = 0; col < m_tableGrid->columnCount(); ++col)
            cells.push_back(textCell(FGridDataSet::GetStr(m_tableGrid.get(), row, col)));
    }
    std::vector<CKQExcelData> sheets{std::move(sheet)};
    WriteExceldata(sheets);
}

// The text style, height and scale are taken from the dialog. endEditing commits a cell still
// being edited before widths and checks are read. Titles are not read back from the grid.
void DLGBLKCOUNTCFG::SaveLayout() {
    KQBLKCShowdataarr& shown = layout();
    shown.textStyle = m_styles.itemText(m_styles.curSel());
    shown.tableHeight = os::parseDouble(dlgItemText(kTableHeight));
    shown.scale = os::parseDouble(dlgItemText(kScale));
    m_layoutGrid->endEditing();
    for (std::size_t k = 0; k < shown.records.size(); ++k) {
        const int col = static_cast<int>(k) + 1;
        shown.records[k].width = FGridDataSet::Getdouble(m_layoutGrid.get(), WidthRow, col);
        shown.records[k].shown = FGridDataSet::GetCheck(m_layoutGrid.get(), ShownRow, col);
    }
    shown.class2str();
    // A layout that was not stored (said on the command line) fails the command.
    if (!shown.WriteFile())
        cad::CommandStack::instance().failCommand();
}

// The layout is saved on OK as well as by its button. The block table is then rebuilt from the
// grid's rows, skipping the header row; with no grid it becomes empty.
void DLGBLKCOUNTCFG::onOK() {
    SaveLayout();
    EntCountarr& table = DbBase::instance()->countBlocks;
    table.records.clear();
    if (m_tableGrid) {
        m_tableGrid->endEditing();
        for (int row = 1; row < m_tableGrid->rowCount(); ++row) {
            EntCount& record = table.records.emplace_back();
            int col = kBlockNameColumn;
            for (std::string* field : recordFields(record))
                *field = FGridDataSet::GetStr(m_tableGrid.get(), row, col++);
        }
    }
    table.removesame();
    const std::string text = table.class2str();
    // An empty table is stored too, so that the drawing keeps it instead of its last table.
    if (text.empty())
        modewriteemptystr(kCountBlockString);
    else
        modewritestr(kCountBlockString, text);
    Dialog::onOK();
}

// Selecting a source, and clicking import, export or save, are handled here. OK and cancel go to
// the base dialog.
ui::LResult DLGBLKCOUNTCFG::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand && ui::loWord(wParam) == kConfigType &&
        ui::hiWord(wParam) == ui::CbnSelChange) {
        OnConfigTypeChange();
        return 0;
    }
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        switch (ui::loWord(wParam)) {
        case kImport:
            OnImportExcel();
            return 0;
        case kExport:
            OnExportExcel();
            return 0;
        case kSaveLayout:
            SaveLayout();
            return 0;
        default:
            break;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}

// True only when the dialog ended with OK.
bool kqccfg() {
    const os::ResourceScope resources(
        VossikResourcesWith(DLGBLKCOUNTCFG::kTemplateId, &countConfigDialogTemplate));
    DLGBLKCOUNTCFG dialog;
    return dialog.doModal() == ui::IdOk;
}
