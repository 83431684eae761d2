// Reads legacy .xls files (the binary format of spreadsheets before .xlsx) through libfreexl, which
// gives the cells' values; number formats, borders and merged areas are not read.

#include "office/Workbook.h"
#include "office/WorkbookReader.h"

#include <freexl.h>

namespace office {

namespace {

class XlsFile {
public:
    explicit XlsFile(const std::string& path) : m_opened(freexl_open(path.c_str(), &m_handle) == FREEXL_OK) {}
    ~XlsFile() {
        // The library wants its handle closed even after a failed open.
        if (m_handle)
            freexl_close(m_handle);
    }
    XlsFile(const XlsFile&) = delete;
    XlsFile& operator=(const XlsFile&) = delete;

    bool isOpen() const { return m_opened; }
    const void* handle() const { return m_handle; }

private:
    const void* m_handle = nullptr;
    bool m_opened;
};

CellValue valueOf(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return CellValue::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellValue::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return CellValue::text(cell.value.text_value ? cell.value.text_value : "");
    default:
        break;
    }
    return {};
}

bool readSheet(const void* handle, unsigned short index, Worksheet& sheet) {
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return false;
    for (unsigned int row = 0; row < rows && row < static_cast<unsigned>(kMaxRows); ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
                return false;
            const CellValue value = valueOf(cell);
            if (!value.isEmpty())
                sheet.update({static_cast<int>(row) + 1, column + 1}, [&](Cell& c) { c.value = value; });
        }
    }
    return true;
}

} // namespace

Outcome readXls(const std::string& path, Workbook& workbook) {
    const XlsFile file(path);
    unsigned int sheetCount = 0;
    if (!file.isOpen() || freexl_get_info(file.handle(), FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        return Outcome::failure("The file " + path + " is not a readable workbook.");
    for (unsigned int i = 0; i < sheetCount; ++i) {
        const char* name = nullptr;
        const auto index = static_cast<unsigned short>(i);
        if (freexl_get_worksheet_name(file.handle(), index, &name) != FREEXL_OK ||
            !readSheet(file.handle(), index, *workbook.appendWorksheet(name ? name : "")))
            return Outcome::failure("The file " + path + " is damaged.");
    }
    return Outcome::success();
}

} // namespace office
