#pragma once
// Writing report sheets into the spreadsheet application and showing workbook files there:
// the exported services and the automation objects of one such job.

#include "services/CKQExcelData.h"

#include "office/Application.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Writes the sheets into a new workbook of a newly started, hidden application and then shows it.
// Fills the corner names of every merged range of the caller's sheets. Returns 1, or 0 (after a
// message box) when no application could be started, or 0 when the workbook shown could not be
// written: the application says why, and the running command (or the user's action) fails.
int WriteExceldata(std::vector<CKQExcelData>& sheets);
// The same service under its second name.
inline constexpr auto& WrtietoExcel = WriteExceldata;

// Shows a workbook made from the file in a visible application, attaching to a running one when
// there is one; the file itself stays closed. A workbook shown that could not be written fails the
// running command, as WriteExceldata's does.
void openxlsfile(const std::string& path);

// The automation objects of one writing or showing job; released when the job ends, leaving the
// application running.
class CExcelWriter {
public:
    // Starts a new application; false, after a message box, when that fails.
    bool Create();
    // Attaches to a running application or starts one; false, after a message box, when neither works.
    bool AttachOrStart();
    // Writes the sheets into a new workbook and shows the application; false when the workbook
    // shown could not be written.
    bool Write(std::vector<CKQExcelData>& sheets);
    // Shows the application with a new workbook made from the file.
    void ShowFile(const std::string& path);

private:
    void WriteSheet(CKQExcelData& sheet);
    void WriteCell(int row, int column, const CKQExcelCellData& cell);

    std::shared_ptr<office::Application> m_application;
    std::shared_ptr<office::Workbook> m_workbook;
    std::shared_ptr<office::Worksheet> m_worksheet;
    std::optional<office::Range> m_range;
};
