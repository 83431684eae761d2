#pragma once
// Command KQCCFG and its dialog "统计配置": the layout of the statistics tables (text style, row
// height, scale, each column's width and visibility) and the counting-block table of the drawing
// (which blocks count, with their counting name, unit and notes). The table shown is the drawing's
// own, the project's, or one read from a workbook of the project folder "kqcountcfg"; workbooks
// are imported into the grid (and copied into that folder) and exported from it as the sheet
// "tuli". "保存" saves the layout into the project settings; "确定" saves it too and makes the grid
// the drawing's counting-block table, kept in the drawing string "KQCOUNDATA".

#include "config/EntCountarr.h"

#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <string>

class DLGBLKCOUNTCFG : public ui::Dialog {
public:
    static constexpr int kTemplateId = 213;
    static constexpr int kTextStyle = 208;
    static constexpr int kTableHeight = 2020;
    static constexpr int kScale = 272;
    static constexpr int kLayoutFrame = 256;
    static constexpr int kConfigType = 255;
    static constexpr int kTableFrame = 257;
    static constexpr int kImport = 235;
    static constexpr int kExport = 201;
    static constexpr int kSaveLayout = 254;
    static constexpr int kSaveAsDefault = 207;
    // The grids made over the frames.
    static constexpr int kLayoutGrid = 2256;
    static constexpr int kTableGrid = 2257;

    // The first two entries of the table source list; the others are workbook paths.
    static constexpr const char* kThisDrawing = "本文件的配置";
    static constexpr const char* kProjectTable = "导入软件配置";

    // Reads the project's counting-block table (its INI value, then its database table) and the
    // drawing's: the drawing string "KQCOUNDATA" when the drawing has one, else the project's.
    DLGBLKCOUNTCFG();

    // The project folder's "kqcountcfg", where imported workbooks are kept.
    std::string m_folder;
    // The table the lower grid shows.
    EntCountarr m_working;
    EntCountarr m_drawing;
    EntCountarr m_project;

    void SaveLayout();
    void FillLayoutGrid();
    void FillCountGrid();
    void OnConfigTypeChange();
    // Replaces the working table by the records of the workbook's sheet "tuli": a row each whose
    // block name (trimmed) is not empty. A workbook that does not read gives an empty table.
    void ImportWorkbook(const std::string& path);
    void OnImportExcel();
    void OnExportExcel();

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    std::unique_ptr<ui::Grid> m_layoutGrid;
    // None while the working table has no record.
    std::unique_ptr<ui::Grid> m_tableGrid;
    ui::ComboBox m_styles{ui::Window::Deferred{}};
    ui::ComboBox m_types{ui::Window::Deferred{}};
};

ui::DialogTemplate countConfigDialogTemplate();

// KQCCFG: the dialog with the module's resources current; true when it closed with "确定".
bool kqccfg();
