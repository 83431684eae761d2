#pragma once
// The four line classes swapped for marked block references while their drawing is written, and
// built again from such references.

#include "entities/PardelFamily.h"

#include "cad/ObjectId.h"

namespace pardel {

enum class SwappedLine { Tray, Broadcast, Leader, Connection };

// The class's mark: one text per save-data item ("KQQJCOPY", "KQPASCOPY", "KQLEADCOPY",
// "KQGLINECOPY").
const char* markOf(SwappedLine kind);

// Replaces the entity by a reference, in the entity's space and on its layer, of a new anonymous
// block holding the entity's display entities (origin and insertion point its first point),
// carrying the entity's extended data and its mark, and erases the entity. The pieces of a tray,
// leader or connection line are drawn on the entity's layer, a broadcast line's polylines and texts
// are put on it. The reference's colour: by block for a tray, the leader's colour, linetype and
// scale for a leader, by layer otherwise. An entity that does not open as that class, or whose mark
// cannot be written whole, stays as it is (a reference and block made for it are erased). The
// reference's id, or a null id when the entity stays.
cad::ObjectId SwapOutLine(SwappedLine kind, cad::ObjectId entity);

// Builds an entity of the class from a marked reference, moved by the reference's insertion point
// minus the first stored point, in the reference's space and on its layer, with the reference's
// other extended data (a leader also takes its colour, linetype and scale); then erases the
// reference and its anonymous block once nothing else uses it. A reference that does not open or
// whose mark the class refuses stays as it is. The new entity's id, or a null id.
cad::ObjectId RestoreLine(SwappedLine kind, cad::ObjectId reference);

// The swap traits of a line family: its mark, the two directions for its kind, its places.
template <SwappedLine kind> FamilySwap lineSwap(FamilySwap::Places places) {
    return {.mark = markOf(kind),
            .swapOut = [](cad::ObjectId entity) { return SwapOutLine(kind, entity); },
            .restore = [](cad::ObjectId reference) { return RestoreLine(kind, reference); },
            .places = places};
}

} // namespace pardel
