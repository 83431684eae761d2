#pragma once
// Writes report sheets as one XML-spreadsheet file (the XML Spreadsheet 2003 format), building the
// whole document in memory as lines first; and the service that writes the report and shows it.

#include "services/CKQExcelData.h"

#include <string>
#include <vector>

class FExcelXml {
public:
    FExcelXml() = default;
    FExcelXml(const FExcelXml&) = default;
    FExcelXml& operator=(const FExcelXml&) = default;
    ~FExcelXml() = default;

    void addlinestr(const std::string& line);
    // The 40 header lines: XML declaration, workbook start tag, properties, options and styles.
    void dotitle();
    // The lines of one worksheet; only a selected one carries <Selected/>.
    void dosheet(const CKQExcelData& sheet, int selected);
    // Builds the document from `sheets` (replacing any earlier lines) and writes it to `path` in
    // the GB2312 code page it declares, each line ending in CR LF. False when the file could not
    // be written; the file then stays as it was.
    bool doit();

    std::string path;
    std::vector<CKQExcelData> sheets;
    std::vector<std::string> lines;
};

// Writes the sheets as the report file "mmm.xls" in the output folder and shows it in the
// spreadsheet application as openxlsfile does. A report that cannot be written is reported in a
// message box, nothing is shown, and the running command (or the user's action) fails.
void WrtietoExcelxml(const std::vector<CKQExcelData>& sheets);
