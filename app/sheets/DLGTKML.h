#pragma once
// The catalogue dialogs: "图纸目录生成" lists the drawings, reads their frames, maps the catalogue's
// columns to title-block attributes and takes the page variables; "目录表格查看" shows the table
// that "输出图纸目录" confirms.

#include "app/sheets/TKCatalogue.h"

#include "ui/controls/TreeControl.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <vector>

class DLGTKML : public ui::Dialog {
public:
    static constexpr int kTemplateId = 218;
    static constexpr int kMappingFrame = 204;
    static constexpr int kVariablesFrame = 210;
    static constexpr int kChooseFiles = 211;
    static constexpr int kChooseFolder = 212;
    static constexpr int kReadFrames = 213;
    static constexpr int kDrawings = 214;
    static constexpr int kSummary = 215;
    static constexpr int kClearFiles = 216;
    static constexpr int kView = 217;
    static constexpr int kMappingGrid = 2180;
    static constexpr int kVariablesGrid = 2181;

    // The columns' mappings from "KORVA.ini" [TKMLGRID], the variables' values from [TKMLATT].
    explicit DLGTKML(TKCatLayout& layout);

    TKCatLayout& m_layout;
    std::vector<TKCatRawRow> m_raw;
    // The table "输出图纸目录" confirmed.
    std::vector<cad::StringArray> m_rows;

protected:
    bool onInitDialog() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void chooseFiles();
    void chooseFolder();
    void readFrames();
    void fillMappingGrid();
    void fillVariablesGrid();
    void updateSummary();
    // Saves the mappings and variables, builds the table and shows it; its confirmation closes
    // this dialog with OK.
    void view();

    ui::TreeControl m_drawings{ui::Window::Deferred{}};
    std::unique_ptr<ui::Grid> m_mapping;
    std::unique_ptr<ui::Grid> m_variables;
    // The tags of the first frame's attributes, offered as mappings.
    cad::StringArray m_options;
};

class DLGTKMLGRID : public ui::Dialog {
public:
    static constexpr int kTemplateId = 222;
    static constexpr int kGridFrame = 221;
    static constexpr int kGrid = 2220;

    DLGTKMLGRID(const std::vector<TKCatColumn>& columns, const std::vector<cad::StringArray>& rows);

protected:
    bool onInitDialog() override;

private:
    const std::vector<TKCatColumn>& m_columns;
    const std::vector<cad::StringArray>& m_rows;
    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate catalogueDialogTemplate();
ui::DialogTemplate catalogueTableDialogTemplate();

// KQTKML's work.
void RunTKCatalogue();
