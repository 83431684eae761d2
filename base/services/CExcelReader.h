#pragma once
// The automation objects of one sheet-loading job: a hidden application with one workbook open,
// the sheet found in it and the extent of that sheet's cells. Closing quits the application.

#include "office/Application.h"
#include "os/CleanupFailure.h"

#include <memory>
#include <string>

class CExcelReader {
public:
    CExcelReader() = default;
    CExcelReader(const CExcelReader&) = delete;
    CExcelReader& operator=(const CExcelReader&) = delete;
    ~CExcelReader() {
        os::cleanUp([this] { Close(); });
    }

    // Starts a hidden application and opens the workbook; false, after a message box, when either fails.
    bool Open(const std::string& path);
    // Makes the first sheet of exactly that name current; false when there is none.
    bool SelectSheet(const std::string& name);
    // The last row and column of the current sheet's used cells; 0 until a sheet is found.
    int RowCount() const { return m_rowCount; }
    int ColCount() const { return m_colCount; }
    // The text of a cell of the current sheet (1-based); "" for an empty cell, and "" after a
    // message box for a cell outside the sheet.
    std::string CellText(int row, int column) const;
    // Closes the workbook without saving and quits the application.
    void Close();

private:
    std::shared_ptr<office::Application> m_application;
    std::shared_ptr<office::Workbook> m_workbook;
    std::shared_ptr<office::Worksheet> m_worksheet;
    std::string m_path;
    int m_rowCount = 0;
    int m_colCount = 0;
};
