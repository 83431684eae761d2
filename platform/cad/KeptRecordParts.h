#pragma once
// The parts of a kept record whose groups mean different things, and the items that start them. The
// hatch is the one kind of several parts (its boundary paths, each path's edges by their type, its
// pattern and its seed points): its row (KeptKinds.h) gives its table, kHatchParts, to the
// transform of kept items (PlaceholderTransform.cpp), which gives each part's groups their
// meanings; the drawing of a hatch (PlaceholderGeometry.cpp) reads each part's items by it.

#include "cad/ResBufCursor.h"

#include <cstdint>
#include <optional>
#include <span>

namespace cad {

// A record starts in its head.
enum class KeptPart : std::uint8_t {
    Head,
    Paths,
    PolylinePath,
    EdgePath,
    LineEdge,
    ArcEdge,
    EllipseEdge,
    SplineEdge,
    Pattern,
    Seeds,
};

constexpr std::uint32_t partBit(KeptPart part) {
    return 1u << static_cast<int>(part);
}

// A group of `code`, met in one of the parts `from`, whose value masked by `mask` equals `equals`
// (any value when the mask is 0), starts the part `next`.
struct KeptPartSwitch {
    std::uint32_t from;
    short code;
    long mask;
    long equals;
    KeptPart next;
};

inline constexpr std::uint32_t kInHatchPaths = partBit(KeptPart::Paths) | partBit(KeptPart::PolylinePath) |
                                               partBit(KeptPart::EdgePath) | partBit(KeptPart::LineEdge) |
                                               partBit(KeptPart::ArcEdge) | partBit(KeptPart::EllipseEdge) |
                                               partBit(KeptPart::SplineEdge);
inline constexpr std::uint32_t kInHatchEdges =
    kInHatchPaths & ~(partBit(KeptPart::Paths) | partBit(KeptPart::PolylinePath));

// A hatch: 91 starts the paths, 92 each path (bit 2: a polyline path), 72 each edge of an edge path
// (1 line, 2 arc, 3 elliptical arc, 4 spline), 75 the pattern after the paths, 98 the seed points,
// 450 the gradient after them.
inline constexpr KeptPartSwitch kHatchParts[] = {
    {partBit(KeptPart::Head), 91, 0, 0, KeptPart::Paths},
    {kInHatchPaths, 92, 2, 2, KeptPart::PolylinePath},
    {kInHatchPaths, 92, 2, 0, KeptPart::EdgePath},
    {kInHatchEdges, 72, -1, 1, KeptPart::LineEdge},
    {kInHatchEdges, 72, -1, 2, KeptPart::ArcEdge},
    {kInHatchEdges, 72, -1, 3, KeptPart::EllipseEdge},
    {kInHatchEdges, 72, -1, 4, KeptPart::SplineEdge},
    {kInHatchPaths, 75, 0, 0, KeptPart::Pattern},
    {partBit(KeptPart::Pattern), 98, 0, 0, KeptPart::Seeds},
    {partBit(KeptPart::Seeds), 450, 0, 0, KeptPart::Pattern},
};

// The switch the item makes from the part the record is in; null for an item that starts no part.
inline const KeptPartSwitch* partSwitchOf(std::span<const KeptPartSwitch> switches, KeptPart part,
                                          const ResBuf* item) {
    for (const KeptPartSwitch& change : switches) {
        if (!(change.from & partBit(part)) || change.code != item->restype)
            continue;
        const std::optional<long> value = integerOf(item);
        if (change.mask == 0 || (value && (*value & change.mask) == change.equals))
            return &change;
    }
    return nullptr;
}

// The part a record is in after the item, from the part it was in before it.
inline KeptPart partAfter(std::span<const KeptPartSwitch> switches, KeptPart part, const ResBuf* item) {
    const KeptPartSwitch* change = partSwitchOf(switches, part, item);
    return change ? change->next : part;
}

// Each part of the record in order, its head first: `visit(part, first, end)` with the items after
// the one that starts it (the head: from the record's first) up to the one that starts the next
// part (null after the last).
template <class Visit>
void forEachKeptPart(std::span<const KeptPartSwitch> switches, const ResBuf* items, Visit visit) {
    KeptPart part = KeptPart::Head;
    const ResBuf* first = items;
    for (const ResBuf* item = items; item; item = item->rbnext) {
        if (const KeptPartSwitch* change = partSwitchOf(switches, part, item)) {
            visit(part, first, item);
            part = change->next;
            first = item->rbnext;
        }
    }
    visit(part, first, static_cast<const ResBuf*>(nullptr));
}

} // namespace cad
