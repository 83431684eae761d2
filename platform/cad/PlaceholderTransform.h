#pragma once
// Transforming the items another program's entity keeps (a placeholder's; a dimension's or table's,
// kept with its block: BlockDrawnEntity.h) by a matrix, each group by what it means in its kind: a
// world point, a world vector or direction, the normal of the entity's plane, a point or vector in
// the object coordinates of that normal, an angle or a length in that plane. The kinds transformed
// are those whose row (KeptKinds.cpp) has a transform, which declares, per part of a record, the
// meaning of each of its groups; one transformer applies it.

#include "cad/ResBuf.h"
#include "geom/Matrix3d.h"

#include <set>
#include <string_view>

namespace cad {

// The kept items of a record of that DXF name transformed (a new chain, the caller's). Null for a
// kind without a transform, a singular matrix, and a transform the items cannot carry: a non-uniform
// scale of an arc, an ellipse, a bulge, a hatch pattern or anything else measured by angles and
// lengths in its plane.
ResBuf* transformedKeptItems(std::string_view dxfName, const ResBuf* items, const geom::Matrix3d& xform);
// The first item of a record of that DXF name that starts a part of the record but none its kind
// defines (a hatch edge whose type is none of line, arc, elliptical arc and spline); null when there
// is none or the kind has no transform.
const ResBuf* undefinedKeptPart(std::string_view dxfName, const ResBuf* items);
// The items of a record of that DXF name that are 2-D points or vectors of its plane (a hatch's
// boundary vertices, edge points and seed points): DXF gives them as x and y alone.
std::set<const ResBuf*> planarKeptPoints(std::string_view dxfName, const ResBuf* items);

} // namespace cad
