#pragma once
// The line classes swapped for marked block references while their drawing is written, and built
// again from such references. Each class's family record names its mark and places, beside the
// class; the swap and the restore of a class take its mark from there.

#include "entities/PardelFamily.h"

#include "cad/ObjectId.h"

namespace pardel {

// Replaces the entity of class T by a reference, in the entity's space and on its layer, of a new
// anonymous block holding the entity's display entities (origin and insertion point its first
// point), carrying the entity's extended data and the mark its family names, and erases the entity.
// The pieces of a tray, leader or connection line are drawn on the entity's layer, a broadcast
// line's polylines and texts are put on it. The reference's colour: by block for a tray, the
// leader's colour, linetype and scale for a leader, by layer otherwise. An entity that does not open
// as T, or whose mark cannot be written whole, stays as it is (a reference and block made for it are
// erased). The reference's id, or a null id when the entity stays. Made for the four line classes
// whose families name it: FCQJLine, FCPASLine, FNCLeader and KQGPLine.
template <class T> cad::ObjectId SwapOutLine(cad::ObjectId entity);

// Builds an entity of class T from a reference carrying its family's mark, moved by the reference's
// insertion point minus the first stored point, in the reference's space and on its layer, with the
// reference's other extended data (a leader also takes its colour, linetype and scale); then erases
// the reference and its anonymous block once nothing else uses it. A reference that does not open or
// whose mark the class refuses stays as it is. The new entity's id, or a null id.
template <class T> cad::ObjectId RestoreLine(cad::ObjectId reference);

// The swap traits of the family of line class T: the mark that stands for it, the two directions
// for the class, its places.
template <class T> constexpr FamilySwap lineSwap(const char* mark, FamilySwap::Places places) {
    return {.mark = mark, .swapOut = &SwapOutLine<T>, .restore = &RestoreLine<T>, .places = places};
}

} // namespace pardel
