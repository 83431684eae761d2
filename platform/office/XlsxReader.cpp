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

    bool contains(const std::string& name) const { return zip_name_locate(m_zip, name.c_str(), 0) >= 0; }

    // The entry's bytes; nothing when it is missing, unreadable, or its data disagrees with the
    // size its directory entry declares. The buffer grows with the data actually inflated, so a
    // forged size never allocates more than the entry really holds.
    std::optional<std::string> read(const std::string& name) const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        // Deflate cannot expand data more than about 1032 times; a larger declared size is a lie.
        constexpr zip_uint64_t kMaxRatio = 1032;
        if ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.size / kMaxRatio > stat.comp_size + 1)
            return std::nullopt;
        zip_file_t* file = zip_fopen(m_zip, name.c_str(), 0);
        if (!file)
            return std::nullopt;
        std::string bytes;
        char buffer[64 * 1024];
        bool sound = true;
        for (;;) {
            const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
            if (got <= 0) {
                sound = got == 0;
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
            if (bytes.size() > stat.size) {
                sound = false;
                break;
            }
        }
        zip_fclose(file);
        if (!sound || bytes.size() != stat.size)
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
        if (index >= 0 && index < 8)
            return kBasic[index];
        return index == 65 ? 0xFFFFFF : index > 7 && index < 64 ? paletteColor(index - 7) : 0x000000;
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
    std::vector<bool> dates;                // per cell style (xf): numbers show as dates
    double dateOffset = 0;                  // added to serials of a file counting from 1904
};

// The styles of the part; nothing when a part the workbook names cannot be read.
std::optional<Styles> readStyles(const ZipArchive& zip, const std::string& part) {
    Styles styles;
    pugi::xml_document doc;
    if (!zip.contains(part))
        return styles;
    if (!parse(zip, part, doc))
        return std::nullopt;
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
                                                                    : builtInNumberFormat(formatId));
        styles.dates.push_back(customFormat != custom.end() ? isDateFormat(customFormat->second)
                                                            : isDateFormatId(formatId));
        const auto borderId =
            boundedInt(attribute(xf, "borderId"), 0, static_cast<int>(borderList.size()) - 1);
        styles.borders.push_back(borderId ? borderList[static_cast<std::size_t>(*borderId)] : CellBorders{});
    });
    return styles;
}

// The index of a cell's style; nothing for a cell without a style of its own.
std::optional<std::size_t> styleIndex(const Styles& styles, pugi::xml_attribute style) {
    const auto index = boundedInt(style, 0, static_cast<int>(styles.numberFormats.size()) - 1);
    return index ? std::optional<std::size_t>(static_cast<std::size_t>(*index)) : std::nullopt;
}

std::string numberFormatOf(const Styles& styles, pugi::xml_attribute style) {
    const auto index = styleIndex(styles, style);
    return index ? styles.numberFormats[*index] : kGeneralFormat;
}

// The cell's value; nothing when it names a shared string that is not there. A number in a date
// format is a date, as the spreadsheet hands it out.
std::optional<CellValue> valueOf(pugi::xml_node c, const std::vector<std::string>& sharedStrings, bool isDate,
                                 double dateOffset) {
    const std::string_view type = attribute(c, "t").value();
    const pugi::xml_node v = child(c, "v");
    if (type == "inlineStr")
        return CellValue::text(richText(child(c, "is")));
    if (!v || std::string_view(v.text().get()).empty())
        return CellValue();
    if (type == "s") {
        const auto index = boundedInt(v.text(), 0, static_cast<int>(sharedStrings.size()) - 1);
        if (!index)
            return std::nullopt;
        return CellValue::text(sharedStrings[static_cast<std::size_t>(*index)]);
    }
    if (type == "str" || type == "e")
        return CellValue::text(v.text().get());
    if (type == "b")
        return CellValue::boolean(os::parseInt(v.text().get()) != 0);
    if (type == "d") {
        const auto serial = isoDateSerial(v.text().get());
        return serial ? CellValue::date(*serial) : CellValue::text(v.text().get());
    }
    const double number = os::parseDouble(v.text().get());
    return isDate ? CellValue::date(number + dateOffset) : CellValue::number(number);
}

// The value of a formula cell whose result nobody computed: the formula's text, as it was given to
// the cell; nothing for any other cell. A writer that did not compute its formulas leaves their
// results empty, or writes some result (0) and asks for every formula to be computed on opening;
// only a result a spreadsheet computed is read as the cell's value. A formula shared from another
// cell, whose own text is not there, has no text to read: it reads empty.
std::optional<CellValue> uncomputedFormula(pugi::xml_node c, bool resultsComputed) {
    const pugi::xml_node f = child(c, "f");
    const pugi::xml_node v = child(c, "v");
    if (!f || (resultsComputed && v && !std::string_view(v.text().get()).empty()))
        return std::nullopt;
    const std::string_view formula = f.text().get();
    return formula.empty() ? CellValue() : CellValue::text("=" + std::string(formula));
}

// Reads the sheet's cells and merged areas; false when the part is missing or does not hold
// together (cut short, a row or column outside the sheet, a shared string that is not there).
bool readSheet(const ZipArchive& zip, const std::string& part, const Styles& styles,
               const std::vector<std::string>& sharedStrings, bool resultsComputed, Worksheet& sheet) {
    pugi::xml_document doc;
    if (!parse(zip, part, doc))
        return false;
    const pugi::xml_node root = doc.document_element();
    // A style on every column is the sheet's own number format.
    forEachChild(child(root, "cols"), "col", [&](pugi::xml_node col) {
        if (os::parseInt(attribute(col, "min").value()) == 1 &&
            os::parseInt(attribute(col, "max").value()) == kMaxColumns && attribute(col, "style"))
            sheet.setNumberFormat(numberFormatOf(styles, attribute(col, "style")));
    });
    bool sound = true;
    int rowNumber = 0;
    forEachChild(child(root, "sheetData"), "row", [&](pugi::xml_node row) {
        if (!sound)
            return;
        // Every number is checked against the sheet before it is counted on.
        const auto r = attribute(row, "r");
        const auto number = r                      ? boundedInt(r, 1, kMaxRows)
                            : rowNumber < kMaxRows ? std::optional<int>(rowNumber + 1)
                                                   : std::nullopt;
        if (!number) {
            sound = false;
            return;
        }
        rowNumber = *number;
        int columnNumber = 0;
        forEachChild(row, "c", [&](pugi::xml_node c) {
            if (!sound)
                return;
            const auto name = attribute(c, "r");
            const auto ref = name ? parseCellName(name.value()) : std::nullopt;
            const auto style = styleIndex(styles, attribute(c, "s"));
            const auto formula = uncomputedFormula(c, resultsComputed);
            const auto value =
                formula ? formula
                        : valueOf(c, sharedStrings, style && styles.dates[*style], styles.dateOffset);
            if ((name && !ref) || (!name && columnNumber >= kMaxColumns) || !value) {
                sound = false;
                return;
            }
            columnNumber = ref ? ref->column : columnNumber + 1;
            const std::string format = style ? styles.numberFormats[*style] : kGeneralFormat;
            sheet.update({rowNumber, columnNumber}, [&](Cell& cell) {
                cell.value = *value;
                cell.formula = formula && !formula->isEmpty();
                cell.numberFormat = format == sheet.numberFormat() ? std::string() : format;
                cell.borders = style ? styles.borders[*style] : CellBorders{};
            });
        });
    });
    forEachChild(child(root, "mergeCells"), "mergeCell", [&](pugi::xml_node m) {
        const auto rect = parseRectName(attribute(m, "ref").value());
        if (rect)
            sheet.merge(*rect);
        else
            sound = false;
    });
    return sound;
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

    // A part the workbook names that is there but cannot be read is damage, not an empty part.
    const std::string damaged = "The file " + path + " is damaged.";
    std::vector<std::string> sharedStrings;
    pugi::xml_document strings;
    if (zip.contains(sharedStringsPart)) {
        if (!parse(zip, sharedStringsPart, strings))
            return Outcome::failure(damaged);
        forEachChild(strings.document_element(), "si",
                     [&](pugi::xml_node si) { sharedStrings.push_back(richText(si)); });
    }
    auto styles = readStyles(zip, stylesPart);
    if (!styles)
        return Outcome::failure(damaged);
    const std::string_view date1904 =
        attribute(child(book.document_element(), "workbookPr"), "date1904").value();
    if (date1904 == "1" || date1904 == "true")
        styles->dateOffset = k1904Offset;
    const std::string_view recompute =
        attribute(child(book.document_element(), "calcPr"), "fullCalcOnLoad").value();
    const bool resultsComputed = recompute != "1" && recompute != "true";

    bool sound = true;
    forEachChild(child(book.document_element(), "sheets"), "sheet", [&](pugi::xml_node s) {
        if (!sound)
            return;
        const auto target = targets.find(attribute(s, "id").value());
        auto sheet = workbook.appendWorksheet(attribute(s, "name").value());
        sound = target != targets.end() &&
                readSheet(zip, target->second, *styles, sharedStrings, resultsComputed, *sheet);
    });
    return sound ? Outcome::success() : Outcome::failure(damaged);
}

} // namespace office
