#include "office/XlsxWriter.h"

#include "office/Workbook.h"
#include "os/Files.h"
#include "os/TempFiles.h"

#include <xlsxwriter.h>

#include <cmath>
#include <map>
#include <tuple>

namespace office {

namespace {

uint8_t lineStyle(BorderWeight weight) {
    switch (weight) {
    case BorderWeight::Hairline:
        return LXW_BORDER_HAIR;
    case BorderWeight::Thin:
        return LXW_BORDER_THIN;
    case BorderWeight::Medium:
        return LXW_BORDER_MEDIUM;
    case BorderWeight::Thick:
        return LXW_BORDER_THICK;
    case BorderWeight::None:
        break;
    }
    return LXW_BORDER_NONE;
}

// The library takes colour 0 as "no colour", and spells black with a flag bit instead.
lxw_color_t colorOf(const BorderLine& line) {
    return line.rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : line.rgb;
}

// One library format per distinct look, made on first use; the workbook owns them.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : m_workbook(workbook) {}

    // Null for the look every cell has by default.
    lxw_format* get(const std::string& numberFormat, const CellBorders& borders) {
        if (numberFormat == kGeneralFormat && !borders.any())
            return nullptr;
        const auto key = std::make_tuple(numberFormat, borderKey(borders));
        if (const auto it = m_formats.find(key); it != m_formats.end())
            return it->second;
        lxw_format* format = workbook_add_format(m_workbook);
        if (numberFormat != kGeneralFormat)
            format_set_num_format(format, numberFormat.c_str());
        setEdge(format, borders.left, format_set_left, format_set_left_color);
        setEdge(format, borders.top, format_set_top, format_set_top_color);
        setEdge(format, borders.right, format_set_right, format_set_right_color);
        setEdge(format, borders.bottom, format_set_bottom, format_set_bottom_color);
        m_formats.emplace(key, format);
        return format;
    }

private:
    using BorderKey =
        std::tuple<int, std::uint32_t, int, std::uint32_t, int, std::uint32_t, int, std::uint32_t>;

    static BorderKey borderKey(const CellBorders& b) {
        return {
            static_cast<int>(b.left.weight),  b.left.rgb,  static_cast<int>(b.top.weight),    b.top.rgb,
            static_cast<int>(b.right.weight), b.right.rgb, static_cast<int>(b.bottom.weight), b.bottom.rgb};
    }

    static void setEdge(lxw_format* format, const BorderLine& line, void (*setStyle)(lxw_format*, uint8_t),
                        void (*setColor)(lxw_format*, lxw_color_t)) {
        if (line.weight == BorderWeight::None)
            return;
        setStyle(format, lineStyle(line.weight));
        setColor(format, colorOf(line));
    }

    lxw_workbook* m_workbook;
    std::map<std::tuple<std::string, BorderKey>, lxw_format*> m_formats;
};

void writeCell(lxw_worksheet* sheet, CellRef ref, const Cell& cell, lxw_format* format) {
    const auto row = static_cast<lxw_row_t>(ref.row - 1);
    const auto column = static_cast<lxw_col_t>(ref.column - 1);
    switch (cell.value.kind()) {
    case CellValue::Kind::Text:
        // A formula's result is computed by whoever opens the file; a result written here would be
        // one nobody computed (the library's default is 0), so it is left empty.
        if (cell.formula)
            worksheet_write_formula_str(sheet, row, column, cell.value.text().c_str(), format, "");
        else
            worksheet_write_string(sheet, row, column, cell.value.text().c_str(), format);
        break;
    case CellValue::Kind::Number:
    case CellValue::Kind::Date:
        worksheet_write_number(sheet, row, column, cell.value.number(), format);
        break;
    case CellValue::Kind::Boolean:
        worksheet_write_boolean(sheet, row, column, cell.value.boolean() ? 1 : 0, format);
        break;
    case CellValue::Kind::Empty:
        worksheet_write_blank(sheet, row, column, format);
        break;
    }
}

void writeSheet(lxw_workbook* book, FormatCache& formats, const Worksheet& sheet) {
    // A name the library refuses (read from a file that allows more) falls back to its default.
    lxw_worksheet* out = workbook_add_worksheet(book, sheet.name().c_str());
    if (!out)
        out = workbook_add_worksheet(book, nullptr);
    if (sheet.numberFormat() != kGeneralFormat)
        worksheet_set_column(out, 0, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH,
                             formats.get(sheet.numberFormat(), {}));
    // Merging writes blanks into the area, so the cells' own contents go in afterwards.
    for (const CellRect& merged : sheet.merges())
        worksheet_merge_range(out, static_cast<lxw_row_t>(merged.first.row - 1),
                              static_cast<lxw_col_t>(merged.first.column - 1),
                              static_cast<lxw_row_t>(merged.last.row - 1),
                              static_cast<lxw_col_t>(merged.last.column - 1), "", nullptr);
    for (const auto& [ref, cell] : sheet.storedCells()) {
        std::string numberFormat = cell.numberFormat.empty() ? sheet.numberFormat() : cell.numberFormat;
        // A date keeps showing as a date where nothing gave it a format of its own.
        if (cell.value.kind() == CellValue::Kind::Date && !isDateFormat(numberFormat))
            numberFormat =
                cell.value.number() == std::floor(cell.value.number()) ? "yyyy-mm-dd" : "yyyy-mm-dd hh:mm:ss";
        writeCell(out, ref, cell, formats.get(numberFormat, cell.borders));
    }
}

} // namespace

Outcome writeXlsx(const Workbook& workbook, const std::string& path) {
    // The library writes its zip to a scratch file; the bytes then replace the file whole, so a
    // save that fails leaves the user's old workbook as it was. The scratch file lies beside the
    // workbook, where the next write removes it when a killed writer left it; in the temporary
    // folder only when the workbook's folder takes no new file.
    std::string scratch = os::createScratchFile(path);
    if (scratch.empty())
        scratch = os::createTempFile("xls");
    if (scratch.empty())
        return Outcome::failure("The file " + path + " cannot be created.");
    // Removed on every way out, memory running short included.
    struct ScratchFile {
        const std::string& path;
        ~ScratchFile() { os::removeMadeFile(path); }
    } removed{scratch};
    lxw_workbook* book = workbook_new(scratch.c_str());
    if (!book)
        return Outcome::failure("The file " + path + " cannot be created.");
    FormatCache formats(book);
    for (int i = 1; i <= workbook.worksheetCount(); ++i)
        writeSheet(book, formats, *workbook.worksheet(i));
    if (workbook.worksheetCount() == 0)
        workbook_add_worksheet(book, nullptr);
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return Outcome::failure("The file " + path + " cannot be written: " + lxw_strerror(error));
    std::string bytes;
    if (!os::readFile(scratch, bytes) || !os::replaceFile(path, bytes))
        return Outcome::failure("The file " + path + " cannot be written.");
    return Outcome::success();
}

} // namespace office
