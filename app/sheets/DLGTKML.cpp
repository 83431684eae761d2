/*
 * Builds a drawing catalogue. RunTKCatalogue inserts the catalogue template block, reads its tag
 * and prompt definitions into a TKCatLayout, and runs DLGTKML over that layout by reference. The
 * user lists drawings in the tree, and readFrames reads each drawing's frames into m_raw and
 * offers the first frame's tags as mapping choices. view saves both grids to the ini sections,
 * builds m_rows with OutputRows, and shows them in DLGTKMLGRID. Confirming that table closes
 * DLGTKML with OK, after which RunTKCatalogue asks for a start point and draws the catalogue.
 */
#include "app/sheets/DLGTKML.h"

#include "app/core/VossikResources.h"

#include "entities/GridOverFrame.h"
#include "entities/trays/facades/FBaseEnt.h"

#include "config/CKQPath.h"
#include "services/CKQFile.h"
#include "services/FGridDataSet.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"

#include "hostapp/editor/Editor.h"
#include "hostapp/session/DrawingCommands.h"
#include "os/Clock.h"
#include "os/Resources.h"
#include "ui/controls/Button.h"
#include "ui/controls/Edit.h"
#include "ui/dc/Color.h"
#include "ui/dialog/FileDialog.h"

#include <cstdio>

namespace {

constexpr const char* kMappingSection = "TKMLGRID";
constexpr const char* kVariablesSection = "TKMLATT";
constexpr const char* kContinuous = "多页连续";
constexpr ui::ColorRef kCellColour = ui::rgb(255, 255, 224);

bool isDate(const std::string& tag) {
    // Both spellings are treated as date variables.
    return tag == "$DATA" || tag == "$DATE";
}

// Formats the local date as a four-digit year and a zero-padded two-digit month and day, between
// the Chinese year, month and day markers.
std::string today() {
    const os::LocalTime now = os::Clock::now();
    char text[64];
    std::snprintf(text, sizeof text, "%04d年%02d月%02d日", now.year, now.month, now.day);
    return text;
}

// Adds one header row above the data rows and makes the first two columns fixed. Every grid built
// with it keeps data row k at grid row k+1.
void fillHeader(ui::Grid& grid, std::initializer_list<const char*> headers, int rows) {
    grid.setEditable(true);
    grid.setRowCount(rows + 1);
    grid.setColumnCount(static_cast<int>(headers.size()));
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(2);
    int col = 0;
    for (const char* header : headers)
        FGridDataSet::SetStr(&grid, 0, col++, std::string(header));
}

} // namespace

ui::DialogTemplate catalogueDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    using D = DLGTKML;
    return {"图纸目录生成",
            ui::rectAt(0, 0, 460, 300),
            ui::WsPopup | ui::WsCaption,
            {{D::kChooseFiles, ui::kButtonKind, "选择文件", ui::rectAt(7, 7, 60, 14), tab},
             {D::kChooseFolder, ui::kButtonKind, "选择文件夹", ui::rectAt(71, 7, 60, 14), tab},
             {D::kClearFiles, ui::kButtonKind, "清空文件", ui::rectAt(135, 7, 60, 14), tab},
             {D::kReadFrames, ui::kButtonKind, "获取图纸数据", ui::rectAt(7, 240, 70, 14), tab},
             {D::kView, ui::kButtonKind, "输出查看", ui::rectAt(81, 240, 60, 14), tab},
             {D::kDrawings, "SysTreeView32", "", ui::rectAt(7, 25, 200, 150), tab},
             {D::kSummary, ui::kEditKind, "", ui::rectAt(7, 180, 200, 55),
              unsigned{ui::EsReadOnly} | unsigned{ui::EsMultiline}},
             {-1, ui::kStaticKind, "建立目录表格和图框属性对应关系", ui::rectAt(215, 7, 200, 10), 0},
             {D::kMappingFrame, ui::kStaticKind, "", ui::rectAt(215, 19, 238, 120), 0},
             {-1, ui::kStaticKind, "基本信息的输入", ui::rectAt(215, 145, 200, 10), 0},
             {D::kVariablesFrame, ui::kStaticKind, "", ui::rectAt(215, 157, 238, 110), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(339, 279, 54, 14), tab, true},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(399, 279, 54, 14), tab}}};
}

ui::DialogTemplate catalogueTableDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"目录表格查看",
            ui::rectAt(0, 0, 400, 260),
            ui::WsPopup | ui::WsCaption,
            {{DLGTKMLGRID::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 386, 224), 0},
             {ui::IdOk, ui::kButtonKind, "输出图纸目录", ui::rectAt(259, 239, 70, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(339, 239, 54, 14), tab}}};
}

DLGTKML::DLGTKML(TKCatLayout& layout) : Dialog(kTemplateId), m_layout(layout) {
    for (TKCatColumn& column : m_layout.columns)
        column.mapping = FCDataFile::ini_DEFString("", column.tag, kMappingSection);
    for (TKCatVariable& variable : m_layout.variables)
        variable.value = FCDataFile::ini_DEFString("", variable.tag, kVariablesSection);
}

bool DLGTKML::onInitDialog() {
    // The tree must be subclassed before updateSummary counts its items.
    subclassDlgItem(kDrawings, m_drawings);
    fillVariablesGrid();
    // On this first fill m_options is still empty, so the mapping lists have no choices until
    // readFrames runs.
    fillMappingGrid();
    updateSummary();
    return Dialog::onInitDialog();
}

void DLGTKML::fillVariablesGrid() {
    m_variables = gridOverFrame(*this, kVariablesFrame, kVariablesGrid, kBorderedGridStyle);
    fillHeader(*m_variables, {"属 性 ID", "属性名称", "属 性 值"},
               static_cast<int>(m_layout.variables.size()));
    for (std::size_t k = 0; k < m_layout.variables.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const TKCatVariable& variable = m_layout.variables[k];
        FGridDataSet::SetStr(m_variables.get(), row, 0, variable.tag);
        FGridDataSet::SetStr(m_variables.get(), row, 1, variable.prompt);
        // Date variables always show today's date rather than the saved value, and view saves
        // whatever text the cell holds.
        FGridDataSet::SetStr(m_variables.get(), row, 2, isDate(variable.tag) ? today() : variable.value);
    }
    m_variables->autoSize();
    // "$PAGE" and "$TOTAL" rows are hidden by a zero height but stay in the grid, so view still
    // reads and saves their value column.
    for (std::size_t k = 0; k < m_layout.variables.size(); ++k)
        if (m_layout.variables[k].tag == "$PAGE" || m_layout.variables[k].tag == "$TOTAL")
            m_variables->setRowHeight(static_cast<int>(k) + 1, 0);
}

void DLGTKML::fillMappingGrid() {
    // When the grid is rebuilt, the old grid's list edits are saved into the layout first, so
    // rebuilding with new options doesn't discard them.
    if (m_mapping) {
        m_mapping->endEditing();
        for (std::size_t k = 1; k < m_layout.columns.size(); ++k)
            m_layout.columns[k].mapping = FGridDataSet::GetStr(m_mapping.get(), static_cast<int>(k) + 1, 2);
        m_mapping->destroyWindow();
    }
    m_mapping = gridOverFrame(*this, kMappingFrame, kMappingGrid, kBorderedGridStyle);
    fillHeader(*m_mapping, {"目录属性ID", "目录属性名称", "图纸属性ID"},
               static_cast<int>(m_layout.columns.size()));
    for (std::size_t k = 0; k < m_layout.columns.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const TKCatColumn& column = m_layout.columns[k];
        FGridDataSet::SetStr(m_mapping.get(), row, 0, column.tag);
        FGridDataSet::SetStr(m_mapping.get(), row, 1, column.name);
        // The row-number column shows a check box labelled kContinuous instead of a list; a stored
        // mapping of "1" shows it checked.
        if (column.tag == kRowNumberTag) {
            FGridDataSet::SetCheck(m_mapping.get(), row, 2, column.mapping == "1");
            FGridDataSet::SetStr(m_mapping.get(), row, 2, std::string(kContinuous));
        } else {
            FGridDataSet::SetList(m_mapping.get(), row, 2, column.mapping, m_options, false);
        }
        for (int col = 0; col < m_mapping->columnCount(); ++col)
            m_mapping->setItemBkColour(row, col, kCellColour);
    }
    m_mapping->autoSize();
    // Narrows the mapping column by 10 from its auto-sized width.
    m_mapping->setColumnWidth(2, m_mapping->columnWidth(2) - 10);
}

void DLGTKML::updateSummary() {
    char text[160];
    // The summary shows the frame count, the rows per page, and the page count that PageCount
    // derives from the frame count.
    std::snprintf(text, sizeof text, "共找到%d个图框\r\n 每页显示%d条信息\r\n 总共%d页\r\n ",
                  static_cast<int>(m_raw.size()), m_layout.rowsPerPage, m_layout.PageCount(m_raw.size()));
    setDlgItemText(kSummary, text);
    // Reading and clearing are enabled only while drawings are listed, and viewing only after
    // frames have been read.
    const bool listed = m_drawings.count() > 0;
    child(kReadFrames)->enableWindow(listed);
    child(kClearFiles)->enableWindow(listed);
    child(kView)->enableWindow(!m_raw.empty());
}

// The list shows each drawing by its full path: a name given without a folder lies where the
// host's drawings named so lie, its current (project) folder.
void DLGTKML::chooseFiles() {
    ui::FileDialog files(true, "", "", ui::OfnAllowMultiSelect, "DWG Files(*.DWG)|*.DWG|", this);
    if (files.doModal() == ui::IdOk)
        for (const std::string& path : files.pathNames())
            m_drawings.insertItem(cad::drawingPath(path));
}

void DLGTKML::chooseFolder() {
    const std::string folder = ui::browseForFolder("请选择路径: ", this);
    if (folder.empty())
        return;
    cad::StringArray files;
    CKQFile::GetAllFilesInPath(files, cad::drawingPath(folder), "dwg", 0);
    for (const std::string& file : files)
        m_drawings.insertItem(file);
}

void DLGTKML::readFrames() {
    m_raw.clear();
    // Walks the top-level tree items in order, so m_raw holds each drawing's frames in list order.
    for (ui::TreeItem item = m_drawings.rootItem(); item; item = m_drawings.nextSiblingItem(item))
        for (TKCatRawRow& row : ReadCatalogueFrames(m_drawings.itemText(item)))
            m_raw.push_back(std::move(row));
    m_options.clear();
    // Only the first frame's tags become mapping choices; with no frames the choices are empty.
    if (!m_raw.empty())
        for (const auto& [tag, text] : m_raw.front())
            m_options.push_back(tag);
    // Rebuilds the mapping grid so the new choices appear.
    fillMappingGrid();
}

void DLGTKML::view() {
    m_mapping->endEditing();
    m_variables->endEditing();
    for (std::size_t k = 0; k < m_layout.columns.size(); ++k) {
        TKCatColumn& column = m_layout.columns[k];
        const int row = static_cast<int>(k) + 1;
        // The row-number column is stored as "1" or "0" from its check box; every other column
        // stores the chosen tag text.
        column.mapping = column.tag == kRowNumberTag
                             ? (FGridDataSet::GetCheck(m_mapping.get(), row, 2) ? "1" : "0")
                             : FGridDataSet::GetStr(m_mapping.get(), row, 2);
        FCDataFile::ini_SETString(column.mapping, column.tag, kMappingSection);
    }
    for (std::size_t k = 0; k < m_layout.variables.size(); ++k) {
        TKCatVariable& variable = m_layout.variables[k];
        variable.value = FGridDataSet::GetStr(m_variables.get(), static_cast<int>(k) + 1, 2);
        FCDataFile::ini_SETString(variable.value, variable.tag, kVariablesSection);
    }
    // m_rows is rebuilt on each view. Cancelling the table leaves this dialog open with the saved
    // settings.
    m_rows = m_layout.OutputRows(m_raw);
    DLGTKMLGRID table(m_layout.columns, m_rows);
    if (table.doModal() == ui::IdOk)
        endDialog(ui::IdOk);
}

ui::LResult DLGTKML::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // Only button clicks are handled here. Other ids, including OK and Cancel, fall through to the
    // base dialog.
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        switch (ui::loWord(wParam)) {
        case kChooseFiles:
            chooseFiles();
            break;
        case kChooseFolder:
            chooseFolder();
            break;
        case kClearFiles:
            m_drawings.deleteAllItems();
            m_raw.clear();
            break;
        case kReadFrames:
            readFrames();
            break;
        case kView:
            view();
            // Returns without refreshing the summary, since a confirmed table has already ended
            // the dialog.
            return 0;
        default:
            return Dialog::windowProc(message, wParam, lParam);
        }
        // After each handled click, the summary and button states are refreshed. Clearing empties
        // m_raw, which disables viewing.
        updateSummary();
        return 0;
    }
    return Dialog::windowProc(message, wParam, lParam);
}

// Keeps references to the columns and rows, so both must outlive the table; view passes its own
// members for this.
DLGTKMLGRID::DLGTKMLGRID(const std::vector<TKCatColumn>& columns, const std::vector<cad::StringArray>& rows)
    : Dialog(kTemplateId), m_columns(columns), m_rows(rows) {}

bool DLGTKMLGRID::onInitDialog() {
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    m_grid->setRowCount(static_cast<int>(m_rows.size()) + 1);
    m_grid->setColumnCount(static_cast<int>(m_columns.size()));
    m_grid->setFixedRowCount(1);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        FGridDataSet::SetStr(m_grid.get(), 0, static_cast<int>(c), m_columns[c].name);
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            FGridDataSet::SetStr(m_grid.get(), static_cast<int>(r) + 1, static_cast<int>(c), m_rows[r][c]);
            m_grid->setItemBkColour(static_cast<int>(r) + 1, static_cast<int>(c), kCellColour);
        }
    m_grid->autoSize();
    return Dialog::onInitDialog();
}

void RunTKCatalogue() {
    const os::ResourceScope resources(VossikResourcesWith(DLGTKML::kTemplateId, &catalogueDialogTemplate));
    VossikResourcesWith(DLGTKMLGRID::kTemplateId, &catalogueTableDialogTemplate);
    cad::ObjectId record;
    // Inserts the "kqtzml" block from the project's catalogue template file and uses its record's
    // tag and prompt definitions. With no definitions, the command ends before any dialog is
    // shown.
    CKQBlk::InsertDwgFile((CKQPath::PathPrj() + kCatalogueTemplateFile).c_str(), "kqtzml", record, nullptr);
    std::vector<CBlkAttData> defs;
    CKQBlkAtt::GetAllTagPrm(record, defs);
    if (defs.empty())
        return;
    TKCatLayout layout(std::move(defs));
    DLGTKML dialog(layout);
    if (dialog.doModal() != ui::IdOk)
        return;
    geom::Point3d start;
    // Cancelling the point pick ends the command without drawing.
    if (cad::Editor::instance().getPoint("\n 点取开始点：", start) != cad::RTNORM)
        return;
    DrawCatalogue(layout, layout.variables, dialog.m_rows, start);
}
