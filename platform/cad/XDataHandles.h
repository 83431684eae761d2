#pragma once
// Handles in extended data (group 1005) as the references they are. Callers give and take them as
// handle text, as the host does; inside the drawing an item naming an object of the drawing is kept
// as that object's id, so that it follows the object wherever ids are translated (a drawing file's
// handles, a clone's id map, undo), as every other reference does.

#include "cad/ResBuf.h"

namespace cad {

class Database;

// The type of a stored extended-data node holding, as an id, the object its 1005 item names. No
// caller meets it: the item is given out as handle text again.
inline constexpr short kXDataReference = RTENAME;

// Turns each 1005 item of the chain that names an object of the drawing (or an id a file's reference
// reserved, whose object is still to come) into a reference to it. An item naming nothing there
// stays the text it is, or with `nullWhereNothing` becomes a null reference (what is filed names
// nothing in another drawing, nor later in this one).
void keepXDataHandlesAsReferences(ResBuf* chain, Database& db, bool nullWhereNothing = false);
// Whether a 1005 item of the chain is still text (given while its object was in no drawing, or
// read from a drawing file written before such items were references).
bool hasXDataHandleText(const ResBuf* chain);
// Turns each reference back into its 1005 item: the handle of the object it names, "0" when it names
// nothing.
void giveXDataHandlesAsText(ResBuf* chain);

} // namespace cad
