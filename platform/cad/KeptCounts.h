#pragma once
// The groups of other programs' entity kinds that count the items of another group of the same
// record (a spline's knots, control points and fit points; a leader's vertices). DXF gives them 16
// bits, and ordinary writers write larger counts there all the same: a placeholder keeps such a
// count at the 16-bit bound and writes each count as the number of items it counts.

#include <set>
#include <span>
#include <string_view>

namespace cad {

struct KeptCount {
    short code;
    // The group whose items it counts.
    short counted;
};

// The counts of a record of that DXF name; none for a kind the table lacks.
std::span<const KeptCount> keptCounts(std::string_view dxfName);
// Their group codes.
std::set<short> keptCountCodes(std::string_view dxfName);

} // namespace cad
