// Reads .xlsx files: the zip container through libzip, its XML parts through pugixml.

#include "office/Workbook.h"
#include "office/WorkbookReader.h"
#include "office/XmlNames.h"
#include "os/NumberText.h"

#include <zip.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace office {

namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

class ZipArchive {
public:
    explicit ZipArchive(const std::string& path) {
        int error = 0;
        m_zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    }
    ~ZipArchive() {
        if (m_zip)
            zip_discard(m_zip);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return m_zip != nullptr; }

    // The entry's bytes; nothing when it is missing or unreadable.
    std::optional<std::string> read(const std::string& name) const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        zip_file_t* file = zip_fopen(m_zip, name.c_str(), 0);
        if (!file)
            return std::nullopt;
        std::string bytes(static_cast<std::size_t>(stat.size), '\0');
        const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (got != static_cast<zip_int64_t>(stat.size))
            return std::nullopt;
        return bytes;
    }

private:
    zip_t* m_zip = nullptr;
};

bool parse(const ZipArchive& zip, const std::string& name, pugi::xml_document& doc) {
    const auto bytes = zip.read(name);
    return bytes && doc.load_buffer(bytes->data(), bytes->size(), kParseOptions);
}

// The text of a shared string or an inline string: its own <t> and the <t> of each run, without
// the phonetic guides.
std::string richText(pugi::xml_node item) {
    std::string text;
    for (pugi::xml_node part : item.children()) {
        const std::string_view name = localName(part.name());
        if (name == "t")
            text += part.text().get();
        else if (name == "r")
            text += child(part, "t").text().get();
    }
    return text;
}

// Number formats the file format builds in and leaves unwritten.
std::string builtInFormat(int id) {
    static const std::map<int, std::string> formats{
        {0, kGeneralFormat},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/??"},
        {14, "mm-dd-yy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mmss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    const auto it = formats.find(id);
    return it == formats.end() ? kGeneralFormat : it->second;
}

BorderWeight weightOf(std::string_view style) {
    if (style.empty() || style == "none")
        return BorderWeight::None;
    if (style == "hair")
        return BorderWeight::Hairline;
    if (style == "thick")
        return BorderWeight::Thick;
    if (style.starts_with("medium"))
        return BorderWeight::Medium;
    return BorderWeight::Thin;
}

// Colours given as ARGB text or as an index of the legacy palette (whose first eight entries
// repeat the basic colours and whose 64 is the window text colour); theme colours read as black.
std::uint32_t colorOf(pugi::xml_node color) {
    if (const auto rgb = attribute(color, "rgb"); rgb) {
        const std::string_view text = rgb.value();
        const std::string_view hex = text.size() > 6 ? text.substr(text.size() - 6) : text;
        std::uint32_t value = 0;
        for (char c : hex)
            value = value * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        return value;
    }
    if (const auto indexed = attribute(color, "indexed"); indexed) {
        static constexpr std::uint32_t kBasic[8] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                                    0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
        const int index = os::parseInt(indexed.value());
        return index >= 0 && index < 8 ? kBasic[index] : index == 65 ? 0xFFFFFF : paletteColor(index - 7);
    }
    return 0x000000;
}

BorderLine lineOf(pugi::xml_node edge) {
    const BorderWeight weight = weightOf(attribute(edge, "style").value());
    return weight == BorderWeight::None ? BorderLine{} : BorderLine{weight, colorOf(child(edge, "color"))};
}

struct Styles {
    std::vector<std::string> numberFormats; // per cell style (xf)
    std::vector<CellBorders> borders;       // per cell style (xf)
};

Styles readStyles(const ZipArchive& zip, const std::string& part) {
    Styles styles;
    pugi::xml_document doc;
    if (!parse(zip, part, doc))
        return styles;
    const pugi::xml_node root = doc.document_element();
    std::map<int, std::string> custom;
    forEachChild(child(root, "numFmts"), "numFmt", [&](pugi::xml_node f) {
        custom[os::parseInt(attribute(f, "numFmtId").value())] = attribute(f, "formatCode").value();
    });
    std::vector<CellBorders> borderList;
    forEachChild(child(root, "borders"), "border", [&](pugi::xml_node b) {
        borderList.push_back({lineOf(child(b, "left")), lineOf(child(b, "top")), lineOf(child(b, "right")),
                              lineOf(child(b, "bottom"))});
    });
    forEachChild(child(root, "cellXfs"), "xf", [&](pugi::xml_node xf) {
        const int formatId = os::parseInt(attribute(xf, "numFmtId").value());
        const auto customFormat = custom.find(formatId);
        styles.numberFormats.push_back(customFormat != custom.end() ? customFormat->second
                                                                    : builtInFormat(formatId));
        const auto borderId = static_cast<std::size_t>(os::parseInt(attribute(xf, "borderId").value()));
        styles.borders.push_back(borderId < borderList.size() ? borderList[borderId] : CellBorders{});
    });
    return styles;
}

std::string numberFormatOf(const Styles& styles, pugi::xml_attribute style) {
    const auto index = static_cast<std::size_t>(os::parseInt(style.value()));
    return index < styles.numberFormats.size() ? styles.numberFormats[index] : kGeneralFormat;
}

CellValue valueOf(pugi::xml_node c, const std::vector<std::string>& sharedStrings) {
    const std::string_view type = attribute(c, "t").value();
    const pugi::xml_node v = child(c, "v");
    if (type == "inlineStr")
        return CellValue::text(richText(child(c, "is")));
    if (!v)
        return {};
    if (type == "s") {
        const auto index = static_cast<std::size_t>(os::parseInt(v.text().get()));
        return CellValue::text(index < sharedStrings.size() ? sharedStrings[index] : std::string());
    }
    if (type == "str" || type == "e")
        return CellValue::text(v.text().get());
    if (type == "b")
        return CellValue::boolean(os::parseInt(v.text().get()) != 0);
    return CellValue::number(os::parseDouble(v.text().get()));
}

void readSheet(const ZipArchive& zip, const std::string& part, const Styles& styles,
               const std::vector<std::string>& sharedStrings, Worksheet& sheet) {
    pugi::xml_document doc;
    if (!parse(zip, part, doc))
        return;
    const pugi::xml_node root = doc.document_element();
    // A style on every column is the sheet's own number format.
    forEachChild(child(root, "cols"), "col", [&](pugi::xml_node col) {
        if (os::parseInt(attribute(col, "min").value()) == 1 &&
            os::parseInt(attribute(col, "max").value()) == kMaxColumns && attribute(col, "style"))
            sheet.setNumberFormat(numberFormatOf(styles, attribute(col, "style")));
    });
    int rowNumber = 0;
    forEachChild(child(root, "sheetData"), "row", [&](pugi::xml_node row) {
        const auto r = attribute(row, "r");
        rowNumber = r ? os::parseInt(r.value()) : rowNumber + 1;
        int columnNumber = 0;
        forEachChild(row, "c", [&](pugi::xml_node c) {
            const auto ref = parseCellName(attribute(c, "r").value());
            columnNumber = ref ? ref->column : columnNumber + 1;
            if (rowNumber < 1 || rowNumber > kMaxRows || columnNumber < 1 || columnNumber > kMaxColumns)
                return;
            const auto styleIndex = static_cast<std::size_t>(os::parseInt(attribute(c, "s").value()));
            const std::string format = numberFormatOf(styles, attribute(c, "s"));
            sheet.update({rowNumber, columnNumber}, [&](Cell& cell) {
                cell.value = valueOf(c, sharedStrings);
                cell.numberFormat = format == sheet.numberFormat() ? std::string() : format;
                cell.borders =
                    styleIndex < styles.borders.size() ? styles.borders[styleIndex] : CellBorders{};
            });
        });
    });
    forEachChild(child(root, "mergeCells"), "mergeCell", [&](pugi::xml_node m) {
        if (const auto rect = parseRectName(attribute(m, "ref").value()))
            sheet.merge(*rect);
    });
}

// A part named by a relationship target: relative to the workbook's folder, or absolute.
std::string partName(std::string_view target) {
    return target.starts_with('/') ? std::string(target.substr(1)) : "xl/" + std::string(target);
}

} // namespace

Outcome readXlsx(const std::string& path, Workbook& workbook) {
    const ZipArchive zip(path);
    pugi::xml_document book;
    pugi::xml_document relations;
    if (!zip.isOpen() || !parse(zip, "xl/workbook.xml", book) ||
        !parse(zip, "xl/_rels/workbook.xml.rels", relations))
        return Outcome::failure("The file " + path + " is not a readable workbook.");

    std::map<std::string, std::string> targets;
    std::string stylesPart = "xl/styles.xml";
    std::string sharedStringsPart = "xl/sharedStrings.xml";
    forEachChild(relations.document_element(), "Relationship", [&](pugi::xml_node r) {
        const std::string target = partName(attribute(r, "Target").value());
        const std::string_view type = attribute(r, "Type").value();
        targets[attribute(r, "Id").value()] = target;
        if (type.ends_with("/styles"))
            stylesPart = target;
        else if (type.ends_with("/sharedStrings"))
            sharedStringsPart = target;
    });

    std::vector<std::string> sharedStrings;
    pugi::xml_document strings;
    if (parse(zip, sharedStringsPart, strings))
        forEachChild(strings.document_element(), "si",
                     [&](pugi::xml_node si) { sharedStrings.push_back(richText(si)); });
    const Styles styles = readStyles(zip, stylesPart);

    forEachChild(child(book.document_element(), "sheets"), "sheet", [&](pugi::xml_node s) {
        const auto target = targets.find(attribute(s, "id").value());
        auto sheet = workbook.appendWorksheet(attribute(s, "name").value());
        if (target != targets.end())
            readSheet(zip, target->second, styles, sharedStrings, *sheet);
    });
    return Outcome::success();
}

} // namespace office
