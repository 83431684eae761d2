#pragma once
// The subclass markers (group 100) of the DXF kinds built into every reader, where DXF versions after
// R12 put them among a record's items. A record kept from a file without them (an R12 file) goes
// out in the form the version written requires: its common entity part after AcDbEntity, then its
// own items, each after the marker of its kind's subclass that holds it; a record kept with its
// markers goes out as it came. Each kind's row (KeptKinds.h) gives its subclasses and the groups
// each holds, per form where a group such as a dimension's type decides them.

#include "cad/ResBuf.h"

#include <string_view>

namespace cad {

// Whether the group belongs to an entity record's common part (layer, colour, line type, space, ...)
// or to its head (handle, owner, application groups): a record without markers gives them among its
// own items.
bool isCommonEntityGroup(short code);
// Whether the items hold any subclass marker.
bool hasSubclassMarkers(const ResBuf* items);
// Whether the kind's row gives its subclasses: one of the kinds every reader has built in, which a
// file's CLASSES section does not declare (a viewport, a 3-D face, a spline; not an image, whose
// class other programs' files declare).
bool isBuiltInDxfKind(std::string_view dxfName);
// A record's own items without markers (its common part left out) with the markers of its kind put
// before the items each holds, in the kind's order (a new chain, the caller's). A kind whose row
// gives none gets none: its items stay as they are, after the common part's AcDbEntity, where a
// reader keeps a kind it does not know.
ResBuf* ownItemsInSubclasses(std::string_view dxfName, const ResBuf* items);
// The whole record without markers in that form: AcDbEntity, the common items, then the own items
// in their subclasses (a new chain, the caller's).
ResBuf* entityItemsInSubclasses(std::string_view dxfName, const ResBuf* items);

} // namespace cad
