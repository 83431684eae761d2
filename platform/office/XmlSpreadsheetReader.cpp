// Reads XML-spreadsheet files (the single-file XML format of 2003): worksheets, rows and cells
// with their indexes, cell styles (number format and borders) and merged cells. Files in a legacy
// character set are converted to UTF-8 first.

#include "office/Workbook.h"
#include "office/WorkbookReader.h"
#include "office/XmlCharset.h"
#include "office/XmlNames.h"
#include "os/Files.h"
#include "os/NumberText.h"

#include <algorithm>
#include <map>

namespace office {

namespace {

// The look that a StyleID names. These defaults also apply to a cell whose style is missing.
struct Style {
    std::string numberFormat = kGeneralFormat;
    CellBorders borders;
};

// The encoding the XML declaration names; "" when it names none.
std::string declaredEncoding(std::string_view bytes) {
    if (!bytes.starts_with("<?xml"))
        return {};
    // Without "?>", find returns npos and the whole input is searched. From <?xml version="1.0"
    // encoding="GB2312"?>, the text between the quotes after "encoding" is "GB2312".
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t key = declaration.find("encoding");
    const std::size_t open = declaration.find_first_of("\"'", key);
    if (key == std::string_view::npos || open == std::string_view::npos)
        return {};
    // The closing quote must match the opening one. An unclosed quote yields "".
    const std::size_t close = declaration.find(declaration[open], open + 1);
    return std::string(declaration.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1));
}

BorderLine lineOf(pugi::xml_node border) {
    const std::string_view lineStyle = attribute(border, "LineStyle").value();
    if (lineStyle.empty() || lineStyle == "None")
        return {};
    static constexpr BorderWeight kWeights[] = {BorderWeight::Hairline, BorderWeight::Thin,
                                                BorderWeight::Medium, BorderWeight::Thick};
    // Weight indexes kWeights, so it is clamped to 0..3: 0 reads as Hairline, and 5 reads as
    // Thick.
    const int weight = std::clamp(os::parseInt(attribute(border, "Weight").value()), 0, 3);
    std::string_view color = attribute(border, "Color").value();
    if (color.starts_with('#'))
        color.remove_prefix(1);
    std::uint32_t rgb = 0;
    // Only the first six characters after an optional '#' count, read as hex digits: "#FF0000"
    // gives 0xFF0000, and a missing Color gives 0.
    for (char c : color.substr(0, 6))
        rgb = rgb * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return {kWeights[weight], rgb};
}

std::map<std::string, Style> readStyles(pugi::xml_node root) {
    std::map<std::string, Style> styles;
    forEachChild(child(root, "Styles"), "Style", [&](pugi::xml_node s) {
        Style style;
        if (const auto format = attribute(child(s, "NumberFormat"), "Format"); format)
            style.numberFormat = format.value();
        forEachChild(child(s, "Borders"), "Border", [&](pugi::xml_node b) {
            const std::string_view position = attribute(b, "Position").value();
            BorderLine* edge = position == "Left"     ? &style.borders.left
                               : position == "Top"    ? &style.borders.top
                               : position == "Right"  ? &style.borders.right
                               : position == "Bottom" ? &style.borders.bottom
                                                      : nullptr;
            if (edge)
                *edge = lineOf(b);
        });
        // A later Style with the same ID replaces the earlier one. A Style without an ID is stored
        // under "".
        styles[attribute(s, "ID").value()] = style;
    });
    return styles;
}

// Every text inside the data element, markup such as <html:B> included.
std::string dataText(pugi::xml_node data) {
    // Recursion collects nested text in document order, so <html:B>a</html:B>b gives "ab".
    std::string text;
    for (pugi::xml_node node : data.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        else if (node.type() == pugi::node_element)
            text += dataText(node);
    }
    return text;
}

CellValue valueOf(pugi::xml_node data) {
    if (!data)
        return {};
    const std::string_view type = attribute(data, "Type").value();
    const std::string text = dataText(data);
    // A missing or unknown Type, such as String, reads as text. A DateTime that cannot be read as
    // a date keeps its text.
    if (type == "Number")
        return CellValue::number(os::parseDouble(text));
    if (type == "Boolean")
        return CellValue::boolean(os::parseInt(text) != 0);
    if (type == "DateTime") {
        const auto serial = isoDateSerial(text);
        return serial ? CellValue::date(*serial) : CellValue::text(text);
    }
    return CellValue::text(text);
}

// Reads the table's cells and merged areas; false when an index or a merge reaches outside the
// sheet. Every number from the file is checked before it is counted on.
bool readTable(pugi::xml_node table, const std::map<std::string, Style>& styles, Worksheet& sheet) {
    // Cells without a StyleID take the "Default" style; when there is none, they get Style{}.
    const auto defaultStyle = styles.find("Default");
    bool sound = true;
    int row = 0;
    // Once something is out of range, the rest of the rows are skipped.
    forEachChild(table, "Row", [&](pugi::xml_node r) {
        if (!sound)
            return;
        const auto index = attribute(r, "Index");
        // A row without Index follows the one before it: Index="5" followed by a bare Row gives 6.
        // An Index outside 1..kMaxRows turns into 0, which marks the table as damaged.
        const int rowNumber = index            ? boundedInt(index, 1, kMaxRows).value_or(0)
                              : row < kMaxRows ? row + 1
                                               : 0;
        if (rowNumber == 0) {
            sound = false;
            return;
        }
        row = rowNumber;
        int column = 0;
        forEachChild(r, "Cell", [&](pugi::xml_node c) {
            if (!sound)
                return;
            // 0 stands for a number outside the sheet.
            const auto cellIndex = attribute(c, "Index");
            const int columnNumber = cellIndex ? boundedInt(cellIndex, 1, kMaxColumns).value_or(0)
                                     : column < kMaxColumns ? column + 1
                                                            : 0;
            const auto acrossText = attribute(c, "MergeAcross");
            const auto downText = attribute(c, "MergeDown");
            // -1 marks a MergeAcross or MergeDown that is not a number in range.
            const int across = acrossText ? boundedInt(acrossText, 0, kMaxColumns - 1).value_or(-1) : 0;
            const int down = downText ? boundedInt(downText, 0, kMaxRows - 1).value_or(-1) : 0;
            // Comparing against kMaxColumns - across checks that the merge's last column is still
            // inside the sheet. A cell at kMaxColumns - 1 with MergeAcross="2" fails this test.
            if (columnNumber == 0 || across < 0 || down < 0 || columnNumber > kMaxColumns - across ||
                row > kMaxRows - down) {
                sound = false;
                return;
            }
            column = columnNumber;
            const auto styleId = attribute(c, "StyleID");
            const auto style = styleId ? styles.find(styleId.value()) : defaultStyle;
            const Style look = style == styles.end() ? Style{} : style->second;
            const CellRef at{row, column};
            sheet.update(at, [&](Cell& cell) {
                cell.value = valueOf(child(c, "Data"));
                // A format equal to the sheet's own is stored as empty, so the cell follows the
                // sheet.
                cell.numberFormat =
                    look.numberFormat == sheet.numberFormat() ? std::string() : look.numberFormat;
                cell.borders = look.borders;
            });
            // The merged area runs from this cell to the cell down rows below it and across
            // columns to its right.
            if (across > 0 || down > 0)
                sheet.merge({at, {row + down, column + across}});
            // A merged cell takes the columns it spans.
            column += across;
        });
    });
    return sound;
}

} // namespace

Outcome readXmlSpreadsheet(const std::string& path, Workbook& workbook) {
    const std::string failure = "The file " + path + " is not a readable workbook.";
    std::string bytes;
    if (!os::readFile(path, bytes))
        return Outcome::failure(failure);
    // The parser knows UTF-8 and UTF-16 by itself; any other declared set is converted first.
    const std::string encoding = declaredEncoding(bytes);
    pugi::xml_encoding parsedAs = pugi::encoding_auto;
    // A UTF-16 file, or one that starts with a byte-order mark, does not begin with the ASCII
    // bytes "<?xml", so declaredEncoding finds nothing and the parser detects the encoding itself.
    if (!encoding.empty() && encoding != "UTF-8" && encoding != "utf-8") {
        auto converted = decodeToUtf8(bytes, encoding);
        if (!converted)
            return Outcome::failure(failure);
        bytes = std::move(*converted);
        // After conversion the declaration still names the old set, so the parser is told the
        // bytes are UTF-8.
        parsedAs = pugi::encoding_utf8;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                         parsedAs))
        return Outcome::failure(failure);
    const pugi::xml_node root = doc.document_element();
    // localName lets a prefixed root, such as ss:Workbook, pass this check.
    if (localName(root.name()) != "Workbook")
        return Outcome::failure(failure);
    const auto styles = readStyles(root);
    bool sound = true;
    forEachChild(root, "Worksheet", [&](pugi::xml_node w) {
        auto sheet = workbook.appendWorksheet(attribute(w, "Name").value());
        // Once a table is damaged, later worksheets are still appended under their names but their
        // tables are not read.
        sound = sound && readTable(child(w, "Table"), styles, *sheet);
    });
    return sound ? Outcome::success() : Outcome::failure("The file " + path + " is damaged.");
}

} // namespace office
