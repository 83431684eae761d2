#pragma once
// Equipment references swapped for plain references of their blocks while their drawing is written,
// and built again from such references.

#include "cad/ObjectId.h"

namespace pardel {

// The mark of a plain reference that stands for an equipment reference: "KQBLKCOPY" = "1".
inline constexpr const char* kEquipmentMark = "KQBLKCOPY";

// Replaces the equipment reference by a plain reference of its block at its position, rotation and
// scale, in its space and on its layer, carrying its extended data, the mark and its configuration
// record "APP_KQDATA", and erases it. An entity that does not open as an equipment reference, or
// whose data cannot be written whole on the reference, stays as it is (a reference made for it is
// erased). The reference's id, or a null id when the entity stays.
cad::ObjectId SwapOutEquipment(cad::ObjectId entity);

// Builds an equipment reference from a marked plain reference: the same block, position, rotation
// and scale, its link points from the block definition, in the reference's space and on its layer,
// with the reference's extended data but the mark and its configuration record; then erases the
// reference. A reference that does not open, or whose block does not, stays. The new entity's id,
// or a null id.
cad::ObjectId RestoreEquipment(cad::ObjectId reference);

} // namespace pardel
