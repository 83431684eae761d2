/*
 * Parses typed prompt answers by first checking the whole trimmed text against a strict pattern,
 * using small digit-scanning helpers. Only text that passes is handed to the platform's number
 * parser. Points are split on commas and each part goes through the real-number reader, and
 * handles drop a leading '#'.
 */
#include "hostapp/editor/TypedAnswer.h"

#include "os/NumberText.h"
#include "shared/Blanks.h"

#include <cmath>

namespace cad {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// True when the whole text is a decimal number in the form readTypedReal takes.
bool isDecimalNumber(std::string_view text) {
    // Traced on "-.5e3": the sign moves i to 1 with no whole digits, the fraction ends at 3, and
    // the exponent digits end at 5, which equals the size, so it passes. By contrast, "." and "1e"
    // both fail.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t whole = skipDigits(text, i);
    std::size_t end = whole;
    bool digits = whole > i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = skipDigits(text, end + 1);
        digits = digits || fraction > end + 1;
        end = fraction;
    }
    if (!digits)
        return false;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t stop = skipDigits(text, exponent);
        if (stop == exponent)
            return false;
        end = stop;
    }
    return end == text.size();
}

} // namespace

std::optional<double> readTypedReal(std::string_view text) {
    text = shared::trimBlanks(text);
    if (!isDecimalNumber(text))
        return std::nullopt;
    const double value = os::parseDouble(text);
    // The pattern admits texts such as "1e999" that overflow to infinity; these are refused here.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readTypedWholeNumber(std::string_view text) {
    text = shared::trimBlanks(text);
    const std::size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // A lone sign is refused because start then equals the size. "12.0" is refused because the
    // digit scan stops at the point.
    if (start == text.size() || skipDigits(text, start) != text.size())
        return std::nullopt;
    return os::parseDouble(text);
}

std::optional<geom::Point3d> readTypedPoint(std::string_view text) {
    double coordinates[3] = {0, 0, 0};
    int count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        // This is checked before a part is parsed, so a fourth part, as in "1,2,3,4", refuses the
        // whole text.
        if (count == 3)
            return std::nullopt;
        const std::optional<double> value = readTypedReal(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        coordinates[count++] = *value;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // A single number without a comma is not a point.
    if (count < 2)
        return std::nullopt;
    return geom::Point3d{coordinates[0], coordinates[1], coordinates[2]};
}

std::optional<Handle> readTypedHandle(std::string_view text) {
    text = shared::trimBlanks(text);
    // A bare "#" is refused, so at least one character must follow it.
    if (text.size() < 2 || text.front() != '#')
        return std::nullopt;
    const Handle handle = Handle::fromText(text.substr(1));
    if (handle.isNull())
        return std::nullopt;
    return handle;
}

} // namespace cad
