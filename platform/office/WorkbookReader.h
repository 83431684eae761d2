#pragma once
// Reads a workbook file into a workbook, whatever its kind: .xlsx, legacy .xls or XML
// spreadsheet, told apart by content as the spreadsheet application does, not by name.

#include "office/Outcome.h"

#include <string>

namespace office {

class Workbook;

// Appends the file's sheets to the workbook (which should have none); a file without a sheet
// gives one empty sheet, as a workbook always has one.
Outcome readWorkbookFile(const std::string& path, Workbook& workbook);

// The readers of each kind; each appends the file's sheets.
Outcome readXlsx(const std::string& path, Workbook& workbook);
Outcome readXls(const std::string& path, Workbook& workbook);
Outcome readXmlSpreadsheet(const std::string& path, Workbook& workbook);

} // namespace office
