#pragma once
// One workbook: its name, its worksheets in tab order with one of them active, the file it was
// opened from, and the file that shows it.

#include "office/Outcome.h"
#include "office/Worksheet.h"

#include <memory>
#include <string>
#include <vector>

namespace office {

class Workbook : public std::enable_shared_from_this<Workbook> {
public:
    // A workbook with the given number of empty sheets, "Sheet1", "Sheet2", ...
    static std::shared_ptr<Workbook> create(std::string name, int sheetCount = 1);

    const std::string& name() const { return m_name; }
    // The file the workbook was opened from; "" for a workbook that was never saved.
    const std::string& sourcePath() const { return m_sourcePath; }
    void setSourcePath(std::string path) { m_sourcePath = std::move(path); }

    int worksheetCount() const { return static_cast<int>(m_sheets.size()); }
    // The sheet at a 1-based tab position; null outside.
    std::shared_ptr<Worksheet> worksheet(int index) const;
    std::shared_ptr<Worksheet> activeWorksheet() const { return m_active; }
    // Inserts a new empty sheet with the next free default name in front of the active sheet and
    // makes it active, as adding a sheet without arguments does.
    std::shared_ptr<Worksheet> addWorksheet();
    // Appends a sheet read from a file; the first one becomes active.
    std::shared_ptr<Worksheet> appendWorksheet(std::string name);

    // Writes the workbook as an .xlsx file.
    Outcome saveAs(const std::string& path) const;

    // The file showing the workbook to the user; "" while it is not shown.
    const std::string& shownFile() const { return m_shownFile; }
    // Shows the workbook: a workbook opened from a file is shown as that file; any other is written
    // as an .xlsx file of its name in the output folder.
    Outcome show();

private:
    explicit Workbook(std::string name) : m_name(std::move(name)) {}
    std::string nextSheetName();

    std::string m_name;
    std::string m_sourcePath;
    std::string m_shownFile;
    std::vector<std::shared_ptr<Worksheet>> m_sheets;
    std::shared_ptr<Worksheet> m_active;
    int m_sheetsAdded = 0;
};

} // namespace office
