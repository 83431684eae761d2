#pragma once
// How a cell looks: its number format and the lines along its four edges.

#include <cstdint>
#include <string>
#include <string_view>

namespace office {

// Edges are drawn as continuous lines of one of these weights.
enum class BorderWeight { None, Hairline, Thin, Medium, Thick };

struct BorderLine {
    BorderWeight weight = BorderWeight::None;
    std::uint32_t rgb = 0; // 0xRRGGBB

    bool operator==(const BorderLine&) const = default;
};

struct CellBorders {
    BorderLine left;
    BorderLine top;
    BorderLine right;
    BorderLine bottom;

    bool any() const { return *this != CellBorders{}; }
    bool operator==(const CellBorders&) const = default;
};

// The number format every cell has until it is given another.
inline const std::string kGeneralFormat = "General";
// The number format that keeps what is typed as text.
inline const std::string kTextFormat = "@";

// The number format a spreadsheet file names by a built-in id without writing it out; General for
// an id it does not know.
std::string builtInNumberFormat(int id);

// Whether a number format shows its number as a date or a time: it has day, month, year, hour,
// minute or second fields outside quoted texts, escapes and colours in its first section. The
// built-in date formats of East Asian locales (ids 27 to 36 and 50 to 58) are dates too.
bool isDateFormat(std::string_view format);
bool isDateFormatId(int id);

// The colour of an entry of the spreadsheet's default 56-colour palette (1 black, 2 white,
// 3 red, ...); black for an index outside it.
std::uint32_t paletteColor(int colorIndex);

} // namespace office
