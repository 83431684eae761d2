/*
 * Maps the built-in number format ids a spreadsheet file can name to their format text, decides
 * whether a format or a built-in id shows a date or time, and looks colours up in the default
 * palette by 1-based index. The two date tests stay separate because ids 27 to 36 and 50 to 58
 * have no text here and come back as General, which isDateFormat rejects.
 */
#include "office/CellFormat.h"

#include <array>
#include <map>

namespace office {

namespace {

constexpr std::array<std::uint32_t, 56> kDefaultPalette{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

} // namespace

std::string builtInNumberFormat(int id) {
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

bool isDateFormat(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        // OR-ing 0x20 lowercases an ASCII capital so "D" counts like "d", while the switch still
        // looks at the character as written.
        const char c = static_cast<char>(format[i] | 0x20);
        switch (format[i]) {
        case ';':
            return false; // only the first section decides
        case '"': {
            // Example: "\"days\" 0" skips the quoted word and ends false; an unclosed quote also
            // ends the scan as false.
            const std::size_t close = format.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            i = close;
            continue;
        }
        case '\\':
        case '_':
        case '*':
            ++i; // the next character is shown or spaced, not a field
            continue;
        case '[': {
            // [h], [mm] and [ss] are elapsed times; colours and conditions are not fields.
            const std::size_t close = format.find(']', i + 1);
            if (close == std::string_view::npos)
                return false;
            const std::string_view inside = format.substr(i + 1, close - i - 1);
            // "[h]:mm" gives true here, while "[Red]0" fails the test at "R" and is skipped whole,
            // so its "e" and "d" never count.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                return true;
            i = close;
            continue;
        }
        default:
            break;
        }
        // "General" and "0.00E+00" give false, as neither has a d, m, y, h or s.
        if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's')
            return true;
    }
    return false;
}

bool isDateFormatId(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

std::uint32_t paletteColor(int colorIndex) {
    // Index 0 and index 57 both fall outside the palette and give black.
    if (colorIndex < 1 || colorIndex > static_cast<int>(kDefaultPalette.size()))
        return 0x000000;
    return kDefaultPalette[static_cast<std::size_t>(colorIndex - 1)];
}

} // namespace office
