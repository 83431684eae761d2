#pragma once
// One sheet of a workbook file loaded as texts: the first row's non-empty texts name the columns,
// the first column's name the rows, and `values` holds the text of every named row crossed with
// every named column, row by row. Members are read directly by other modules; their order is part
// of the interface.

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

class KQExceldata {
public:
    // Loads the sheet of that exact name from the workbook file; a missing file or sheet leaves the
    // object empty without a message.
    KQExceldata(const std::string& path, const std::string& sheetName);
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
