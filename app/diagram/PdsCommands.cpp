/*
 * The cabling diagram's five commands, each a short run of the table, dialog and drawing-storage
 * helpers. kqPDS2GRID reads the workbook path kept in the drawing and writes the kept file to
 * where the user chooses.
 */
#include "app/diagram/PdsCommands.h"

#include "app/core/VossikResources.h"
#include "app/diagram/DLGPDSsel.h"

#include "services/CExcelWriter.h"
#include "toolkit/DrawingStrings.h"

#include "hostapp/session/CommandStack.h"
#include "office/OutputFolder.h"
#include "os/Files.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"
#include "ui/dialog/FileDialog.h"

namespace {

// kqdrrrr's and kqdwwww's fixed files, kept in the output folder, and their drawing key.
constexpr const char* kStoredDataKey = "pdssedata";
constexpr const char* kStoredDataSource = "qvhPDSATTDATA.XLS";
constexpr const char* kStoredDataTarget = "PDSATTDATA.XLS";

} // namespace

// Only OK draws, from the table the dialog filled.
void kqgrid2pds() {
    const os::ResourceScope resources(VossikResourcesWith(DLGPDSsel::kTemplateId, &pdsDialogTemplate));
    DLGPDSsel dialog;
    if (dialog.doModal() == ui::IdOk)
        dialog.m_table.InsertDiagram();
}

void kqpds2grid() {
    std::string stored;
    // Without a stored path there is nothing to propose or write; the user is told and the command
    // ends.
    if (!modereadstr(kPdsWorkbookPathKey, stored)) {
        ui::messageBox("本文件没有数据");
        return;
    }
    ui::FileDialog chooser(false, "", stored, 0, kPdsWorkbookFilter);
    if (chooser.doModal() != ui::IdOk)
        return;
    const std::string target = chooser.pathName();
    if (!modeoutfile(kPdsWorkbookFileKey, target)) {
        // The user's old file, if any, stays as it was; the spreadsheet application is not opened.
        shared::CommandLine::instance().print("\n文件" + target + "没有写出");
        cad::CommandStack::instance().failCommand();
        return;
    }
    // The workbook is opened only if the file is there after writing.
    if (os::pathExists(target))
        openxlsfile(target);
}

void kqpdsup() {
    CPdsTable().UpdateDiagram();
}

void kqdrrrr() {
    modeinfile(kStoredDataKey, office::outputPath(kStoredDataSource));
}

void kqdwwww() {
    modeoutfile(kStoredDataKey, office::outputPath(kStoredDataTarget));
}
