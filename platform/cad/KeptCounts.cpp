/*
 * Looks up a DXF name's count groups by scanning a two-row table; any other name gets an empty
 * span.
 */
#include "cad/KeptCounts.h"

namespace cad {

namespace {

struct CountedKind {
    std::string_view dxfName;
    std::span<const KeptCount> counts;
};

// 72 knots (40), 73 control points (10), 74 fit points (11).
constexpr KeptCount kSplineCounts[] = {{72, 40}, {73, 10}, {74, 11}};
// 76 vertices (10).
constexpr KeptCount kLeaderCounts[] = {{76, 10}};

constexpr CountedKind kCountedKinds[] = {
    {"SPLINE", kSplineCounts},
    {"LEADER", kLeaderCounts},
};

} // namespace

std::span<const KeptCount> keptCounts(std::string_view dxfName) {
    for (const CountedKind& kind : kCountedKinds)
        if (kind.dxfName == dxfName)
            return kind.counts;
    return {};
}

std::set<short> keptCountCodes(std::string_view dxfName) {
    std::set<short> codes;
    // For SPLINE this gives 72, 73 and 74; for LEADER, 76; for a name the table lacks, an empty
    // set.
    for (const KeptCount& count : keptCounts(dxfName))
        codes.insert(count.code);
    return codes;
}

} // namespace cad
