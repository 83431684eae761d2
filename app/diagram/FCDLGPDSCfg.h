#pragma once
// The dialog "PDS块点块线" of command kqtjCFG: the two wiring tables of the configuration store, the
// block-line table "KQBLKLINE" (left grid) and the pipe-line table "KQPIPLINE" (right grid), shown
// as grids whose first row and column are fixed. The user edits them, exchanges them with a
// workbook (sheets "BPDSCFG" and "PDSGXCFG") and saves them into the drawing or the project
// database; what is not saved is dropped when the dialog closes.

#include "config/Dbpipline.h"

#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <string>

class FCDLGPDSCfg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 234;
    static constexpr int kImport = 243;
    static constexpr int kExport = 244;
    static constexpr int kSaveToDrawing = 247;
    static constexpr int kBlockLineFrame = 248;
    static constexpr int kPipeLineFrame = 249;
    static constexpr int kSaveToSystem = 250;
    static constexpr int kBlockLineGrid = 83256;
    static constexpr int kPipeLineGrid = 890526;

    // The working copy is the store's wiring tables as they are now; no grid is made yet.
    explicit FCDLGPDSCfg(ui::Window* parent = nullptr);
    ~FCDLGPDSCfg() override;

    // (Re)builds one grid from its table; a table without rows or columns gets no grid.
    void ShowBlockLineGrid();
    void ShowPipeLineGrid();
    // Copies every cell of both grids, fixed ones included, back into their tables; a table whose
    // grid is missing becomes empty.
    void CollectGrids();
    // Fills both tables from the sheets "PDSGXCFG" and "BPDSCFG" of the workbook.
    void ReadWorkbook(const std::string& path);

    // The working copy: the block-line table, then the pipe-line table.
    Dbpipline m_lines;
    // Null while its table is empty.
    std::unique_ptr<ui::Grid> m_pipeLineGrid;
    std::unique_ptr<ui::Grid> m_blockLineGrid;

protected:
    bool onInitDialog() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void OnImport();
    void OnExport();
    void OnSaveToDrawing();
    void OnSaveToSystem();
};

// The description of dialog 234.
ui::DialogTemplate wiringTableDialogTemplate();
// kqtjCFG: runs the dialog modally without parent, with the module's resources current.
void runWiringTableDialog();
