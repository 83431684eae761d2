#pragma once
// A connection line swapped for a marked block reference while its drawing is written, and built
// again from such a reference.

#include "cad/ObjectId.h"

namespace pardel {

// The connection line's mark: one text per save-data item.
inline constexpr const char* kConnectionLineMark = "KQGLINECOPY";

// Replaces the connection line by a reference, in the line's space and on its layer, of a new
// anonymous block holding the line's drawn pieces (origin and insertion point the line's first
// vertex), carrying the line's extended data and its mark, and erases the line. A line that does
// not open, or whose mark cannot be written whole, stays as it is (a reference and block made for it
// are erased). The reference's id, or a null id when the line stays.
cad::ObjectId SwapOutConnectionLine(cad::ObjectId line);

// Builds a connection line from a marked reference, moved by the reference's insertion point minus
// the first stored point, in the reference's space and on its layer, with the reference's other
// extended data; then erases the reference and its anonymous block once nothing else uses it. A
// reference that does not open or whose mark the line refuses stays as it is. The new line's id,
// or a null id.
cad::ObjectId RestoreConnectionLine(cad::ObjectId reference);

} // namespace pardel
