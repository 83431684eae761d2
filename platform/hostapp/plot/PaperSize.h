#pragma once
// Paper sizes by the names plot configurations give them.

#include <optional>
#include <string_view>

namespace cad {

// The two sides of a sheet of paper in millimetres, in the order its name gives them; the plot's
// orientation decides which one runs across.
struct PaperSize {
    double widthMm = 0;
    double heightMm = 0;
};

// The size a paper name stands for: a name ending in its size in parentheses, "(W x H MM)" or
// "(W x H Inches)" ("ISO A3 (420.00 x 297.00 MM)"), or an ISO name "A0" to "A4" alone ("A3",
// "ISO A3"). Nothing for any other name or a side that is not positive.
std::optional<PaperSize> paperSizeNamed(std::string_view name);

} // namespace cad
