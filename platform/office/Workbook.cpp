/*
 * Builds workbooks whose sheets keep a back pointer to them, keeps the sheets in tab order with
 * one active, and shows a workbook either as the file it came from or as a newly written .xlsx
 * file. Default sheet names come from a counter that only rises.
 */
#include "office/Workbook.h"

#include "office/OutputFolder.h"
#include "office/SheetNameCase.h"
#include "office/XlsxWriter.h"
#include "shared/CommandLine.h"

#include <algorithm>

namespace office {

std::shared_ptr<Workbook> Workbook::create(std::string name, int sheetCount) {
    // The workbook is owned by a shared pointer before any sheet is made, so weak_from_this gives
    // each sheet a live back pointer.
    std::shared_ptr<Workbook> book(new Workbook(std::move(name)));
    for (int i = 0; i < sheetCount; ++i)
        book->appendWorksheet(book->nextSheetName());
    return book;
}

std::shared_ptr<Worksheet> Workbook::worksheet(int index) const {
    if (index < 1 || index > worksheetCount())
        return nullptr;
    // Position 1 is m_sheets[0].
    return m_sheets[static_cast<std::size_t>(index - 1)];
}

std::string Workbook::nextSheetName() {
    for (;;) {
        std::string name = "Sheet" + std::to_string(++m_sheetsAdded);
        // Example: with the counter at 1 and a sheet already named Sheet2, Sheet2 is skipped,
        // Sheet3 is returned and the counter is left at 3.
        if (std::ranges::none_of(m_sheets,
                                 [&](const auto& sheet) { return sameSheetName(sheet->name(), name); }))
            return name;
    }
}

std::shared_ptr<Worksheet> Workbook::addWorksheet() {
    auto sheet = std::make_shared<Worksheet>(weak_from_this(), nextSheetName());
    // With no active sheet, find gives end, so the sheet is appended.
    const auto at = std::ranges::find(m_sheets, m_active);
    m_sheets.insert(at, sheet);
    m_active = sheet;
    return sheet;
}

std::shared_ptr<Worksheet> Workbook::appendWorksheet(std::string name) {
    auto sheet = std::make_shared<Worksheet>(weak_from_this(), std::move(name));
    m_sheets.push_back(sheet);
    if (!m_active)
        m_active = sheet;
    return sheet;
}

Outcome Workbook::saveAs(const std::string& path) const {
    return writeXlsx(*this, path);
}

Outcome Workbook::show() {
    // The user sees the file the application shows: the transcript names it the first time.
    const bool named = !m_shownFile.empty();
    if (!m_sourcePath.empty()) {
        m_shownFile = m_sourcePath;
        if (!named)
            shared::CommandLine::instance().print("\nWorkbook \"" + m_shownFile + "\" shown.");
        return Outcome::success();
    }
    const std::string path = outputPath(m_name + ".xlsx");
    Outcome written = writeXlsx(*this, path);
    if (written)
        m_shownFile = path;
    if (written && !named)
        shared::CommandLine::instance().printWritten("Workbook", path);
    return written;
}

} // namespace office
