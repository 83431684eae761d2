/*
 * Turns a paper name into its two sides in millimetres. A name ending in parentheses is read by
 * sizeInParentheses, which takes each side with takeNumber and scales it by the unit. Any other
 * name is upper-cased, loses an "ISO " prefix and is looked up among the five ISO sheets.
 */
#include "hostapp/plot/PaperSize.h"

#include "hostapp/editor/TypedAnswer.h"
#include "os/AsciiCase.h"
#include "shared/Blanks.h"

#include <array>
#include <string>

namespace cad {

namespace {

// Scales inch sides to millimetres: 8.5 x 11 inches becomes 215.9 x 279.4.
constexpr double kMmPerInch = 25.4;

struct IsoSheet {
    const char* name;
    PaperSize size;
};

// Sides are given longer first, and the names are upper case because they are compared with the
// upper-cased text.
constexpr std::array<IsoSheet, 5> kIsoSheets{{
    {"A0", {1189, 841}},
    {"A1", {841, 594}},
    {"A2", {594, 420}},
    {"A3", {420, 297}},
    {"A4", {297, 210}},
}};

// The number at the start of the text, and the text after it; nothing when none stands there.
std::optional<double> takeNumber(std::string_view& text) {
    text = shared::trimBlanks(text);
    // Only digits and points are scanned, so a sign or an exponent ends the number: "-5" leaves an
    // empty span for readTypedReal.
    std::size_t end = 0;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
        ++end;
    const std::optional<double> number = readTypedReal(text.substr(0, end));
    // The text moves past the scanned span even when it did not read as a number, so the caller
    // sees what follows.
    text.remove_prefix(end);
    return number;
}

// "W x H unit", the text inside the parentheses.
std::optional<PaperSize> sizeInParentheses(std::string_view text) {
    const std::optional<double> width = takeNumber(text);
    text = shared::trimBlanks(text);
    if (!width || text.empty() || os::upperAscii(text.front()) != 'X')
        return std::nullopt;
    text.remove_prefix(1);
    const std::optional<double> height = takeNumber(text);
    const std::string unit = os::upperAscii(std::string(shared::trimBlanks(text)));
    const double mmPerUnit = unit == "MM" || unit == "MILLIMETERS" ? 1
                             : unit == "INCHES" || unit == "IN"    ? kMmPerInch
                                                                   : 0;
    // The negated test also refuses an unknown unit, whose factor is 0, and a zero side.
    if (!height || !(*width > 0 && *height > 0 && mmPerUnit > 0))
        return std::nullopt;
    return PaperSize{*width * mmPerUnit, *height * mmPerUnit};
}

} // namespace

std::optional<PaperSize> paperSizeNamed(std::string_view name) {
    name = shared::trimBlanks(name);
    // The npos test comes first, so an empty name never reaches back(). "ISO A3 (420.00 x 297.00
    // MM)" passes "420.00 x 297.00 MM" on. A name ending in parentheses is never looked up in the
    // table, even when its contents do not read.
    const std::size_t open = name.rfind('(');
    if (open != std::string_view::npos && name.back() == ')')
        return sizeInParentheses(name.substr(open + 1, name.size() - open - 2));
    std::string upper = os::upperAscii(std::string(name));
    if (upper.starts_with("ISO "))
        upper = std::string(shared::trimBlanks(std::string_view(upper).substr(4)));
    for (const IsoSheet& sheet : kIsoSheets)
        if (upper == sheet.name)
            return sheet.size;
    return std::nullopt;
}

} // namespace cad
