#pragma once
// Entities of the module's older classes turned into the current ones when a drawing holding them
// is met: the older leader (a polyline carrying the leader's data) and the older equipment
// reference (a block reference whose class is no longer registered, so it reads as a placeholder).

#include "cad/ObjectId.h"

namespace pardel {

// Makes a leader from the older leader's save data at its own first point, with its colour,
// linetype and linetype scale, in its space and on its layer, and erases the older one. One that
// does not open as an older leader, or whose data the leader refuses, stays. The new id, or null.
cad::ObjectId UpgradeOldLeader(cad::ObjectId entity);

// Makes an equipment reference from the block placement of an older equipment reference's
// placeholder (its entity list), in its space and on its layer, with its extended data, the mark
// "KQBLKCOPY" = "1" and its configuration record "APP_KQDATA", and erases the placeholder. One whose
// placement does not read stays. The new id, or null.
cad::ObjectId UpgradeOldReference(cad::ObjectId entity);

} // namespace pardel
