#pragma once
// One sheet of a workbook file loaded as texts: the first row's non-empty texts name the columns,
// the first column's name the rows, and `values` holds the text of every named row crossed with
// every named column, row by row. Members are read directly by other modules; their order is part
// of the interface.

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

class CExcelReader;

class KQExceldata {
public:
    // Loads the sheet of that exact name from the workbook file, as loadSheets does for one sheet.
    KQExceldata(const std::string& path, const std::string& sheetName);
    // Loads the sheet of that exact name from the workbook the reader holds open; a missing sheet,
    // or no workbook open, leaves the object empty.
    KQExceldata(CExcelReader& reader, const std::string& sheetName);
    ~KQExceldata() = default;

    // The index of the first column (row) name equal to the text, else -1.
    int GetColnameid(const std::string& name) const;
    int GetRownameid(const std::string& name) const;
    // The text at a row and column given by index or by name; "" when a name is missing or the
    // index lies outside `values`.
    std::string GetData(int row, int column) const;
    std::string GetData(int row, const std::string& column) const;
    std::string GetData(const std::string& row, int column) const;
    std::string GetData(const std::string& row, const std::string& column) const;

    int rowcount = 0;
    int colcount = 0;
    std::vector<std::string> values;
    cad::StringArray rownames;
    cad::StringArray colnames;
};

namespace trelmo::services {

// Loads the named sheets of one workbook file, in the order of the names, opening the file once.
// Every reader of a workbook is an import the designer started: a file that is missing or cannot be
// read as a workbook is reported in one message box naming it (so the designer knows why the
// imported table is empty), and every sheet is then empty. A missing sheet is empty without a word.
std::vector<KQExceldata> loadSheets(const std::string& path, const cad::StringArray& sheetNames);

} // namespace trelmo::services
