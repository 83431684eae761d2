/*
 * Reads cell texts from one workbook sheet through office automation. The sequence is Open to
 * start the application and open the file, SelectSheet to pick a sheet and take its extent, then
 * CellText for single cells. Close releases the objects in reverse order, and the destructor calls
 * it. Failures are reported to the user in message boxes.
 */
#include "services/CExcelReader.h"

#include "toolkit/KQT.h"
#include "ui/MessageBox.h"

bool CExcelReader::Open(const std::string& path) {
    m_application = office::Application::start();
    if (!m_application) {
        ui::messageBox("EXCEL初始化时出错!", {}, ui::Buttons::Ok, ui::Icon::Error);
        return false;
    }
    std::string error;
    m_workbook = m_application->workbooks().open(path, error);
    if (!m_workbook) {
        ui::messageBox(error, {}, ui::Buttons::Ok, ui::Icon::Error);
        // Closing here quits the application that was just started, so it does not stay running
        // hidden.
        Close();
        return false;
    }
    m_path = path;
    return true;
}

bool CExcelReader::SelectSheet(const std::string& name) {
    // Sheets are numbered from 1, and the loop does not run at all without an open workbook.
    for (int i = 1; m_workbook && i <= m_workbook->worksheetCount(); ++i) {
        const auto sheet = m_workbook->worksheet(i);
        if (sheet->name() != name)
            continue;
        m_worksheet = sheet;
        // The used range need not start at A1; counting up to its last row and column keeps the
        // cells below or right of an empty first row or column.
        const office::Range used = sheet->usedRange();
        // Example: a used range starting at row 3 with 5 rows gives a row count of 7.
        m_rowCount = used.row() + used.rowCount() - 1;
        m_colCount = used.column() + used.columnCount() - 1;
        return true;
    }
    return false;
}

std::string CExcelReader::CellText(int row, int column) const {
    const auto cell = m_worksheet ? m_worksheet->cell(row, column) : std::nullopt;
    // No cell means there is no current sheet or the position is beyond the sheet's limits; the
    // message names those limits.
    if (!cell) {
        ui::messageBox("由于(" + KQT::int2str(row) + "," + KQT::int2str(column) + ")已经超过了(" +
                           KQT::int2str(office::kMaxRows) + "," + KQT::int2str(office::kMaxColumns) +
                           ")的范围,所以返回空值",
                       {}, ui::Buttons::Ok, ui::Icon::Error);
        return {};
    }
    return cell->value().toText();
}

void CExcelReader::Close() {
    // Without an application nothing is open, so a second Close, such as the destructor's, does
    // nothing.
    if (!m_application)
        return;
    if (m_workbook)
        m_application->workbooks().close(m_workbook);
    m_application->workbooks().close();
    m_application->quit();
    m_worksheet.reset();
    m_workbook.reset();
    m_application.reset();
}
