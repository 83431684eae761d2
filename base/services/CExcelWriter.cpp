#include "services/CExcelWriter.h"

#include "services/CKQStr.h"

#include "hostapp/session/CommandStack.h"
#include "os/NumberText.h"
#include "ui/MessageBox.h"

namespace {

// A workbook the application shows is a file the user opens; when it could not be written (the
// application has said why on the command line) the command that made it has failed.
bool failUnlessShown(const office::Workbook& workbook) {
    if (!workbook.shownFile().empty())
        return true;
    cad::CommandStack::instance().failCommand();
    return false;
}

} // namespace

bool CExcelWriter::Create() {
    m_application = office::Application::start();
    if (!m_application) {
        ui::messageBox("创建Excel服务失败!");
        return false;
    }
    return true;
}

bool CExcelWriter::AttachOrStart() {
    switch (office::Application::attachRunning(m_application)) {
    case office::Application::Attach::Attached:
        return true;
    case office::Application::Attach::Refused:
        ui::messageBox("Can not query interface of Excel.Application!");
        return false;
    case office::Application::Attach::NoneRunning:
        break;
    }
    m_application = office::Application::start();
    if (!m_application) {
        ui::messageBox("启动excel服务失败");
        return false;
    }
    return true;
}

bool CExcelWriter::Write(std::vector<CKQExcelData>& sheets) {
    m_application->setVisible(false);
    m_workbook = m_application->workbooks().add();
    // Enough sheets for every report sheet; an added sheet goes in front of the active one.
    for (std::size_t i = 1; i < sheets.size(); ++i)
        m_workbook->addWorksheet();
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        if (sheets[k].name.empty())
            continue;
        m_worksheet = m_workbook->worksheet(static_cast<int>(k) + 1);
        WriteSheet(sheets[k]);
    }
    m_application->setVisible(true);
    return failUnlessShown(*m_workbook);
}

void CExcelWriter::WriteSheet(CKQExcelData& sheet) {
    // A name the application refuses is reported; the content is still written under the sheet's
    // default name.
    if (office::Outcome renamed = m_worksheet->setName(sheet.name); !renamed)
        ui::messageBox(renamed.error, {}, ui::Buttons::Ok, ui::Icon::Error);
    m_worksheet->cells().setValue(office::CellValue());
    for (std::size_t r = 0; r < sheet.rows.size(); ++r)
        for (std::size_t j = 0; j < sheet.rows[r].size(); ++j)
            WriteCell(static_cast<int>(r) + 1, static_cast<int>(j) + 1, sheet.rows[r][j]);
    for (hbcell& merged : sheet.merges) {
        merged.setdata();
        m_range = m_worksheet->range(merged.name1, merged.name2);
        if (m_range)
            m_range->merge(false);
    }
}

void CExcelWriter::WriteCell(int row, int column, const CKQExcelCellData& cell) {
    const std::string address = hbcell::ExcelColNoToName(column) + std::to_string(row);
    m_range = m_worksheet->range(address, address);
    if (m_range)
        m_range->borderAround(office::BorderWeight::Thin, 1);
    auto target = m_worksheet->cell(row, column);
    if (!target)
        return;
    switch (cell.type) {
    case 0:
        if (cell.text.empty())
            return;
        if (CKQStr::IsDigit(cell.text)) {
            target->setValue(office::CellValue::number(os::parseDouble(cell.text)));
            return;
        }
        // Keeps texts such as "12/5" from being taken for dates; this turns the whole sheet to text.
        if (cell.text.find('/') != std::string::npos)
            m_worksheet->cells().setNumberFormat("@");
        target->setValue(office::CellValue::text(cell.text));
        return;
    case 1:
        target->setValue(office::CellValue::number(cell.ivalue));
        return;
    case 2:
        target->setValue(office::CellValue::number(cell.dvalue));
        return;
    default:
        return;
    }
}

void CExcelWriter::ShowFile(const std::string& path) {
    m_application->setVisible(true);
    std::string error;
    m_workbook = m_application->workbooks().add(path, error);
    if (!m_workbook)
        ui::messageBox(error, {}, ui::Buttons::Ok, ui::Icon::Error);
    else
        failUnlessShown(*m_workbook);
}

int WriteExceldata(std::vector<CKQExcelData>& sheets) {
    CExcelWriter writer;
    if (!writer.Create())
        return 0;
    return writer.Write(sheets) ? 1 : 0;
}

void openxlsfile(const std::string& path) {
    CExcelWriter writer;
    if (writer.AttachOrStart())
        writer.ShowFile(path);
}
