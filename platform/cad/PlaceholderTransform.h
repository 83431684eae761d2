#pragma once
// Transforming the items a placeholder of another program's entity keeps (a hatch, an ellipse, a
// spline, a trace, a 3-D face, a construction line, a ray, an image, a wipeout, a leader; a dimension's or
// table's, kept with its block: BlockDrawnEntity.h) by a matrix, each group by what it means in its
// kind: a world point, a world vector or direction, the normal of the entity's plane, a point or
// vector in the object coordinates of that normal, an angle or a length in that plane. One table
// names the kinds and declares, per part of a record, the meaning of each of its groups; one
// transformer applies it.

#include "cad/ResBuf.h"
#include "geom/Matrix3d.h"

#include <set>
#include <string_view>

namespace cad {

// The kept items of a record of that DXF name transformed (a new chain, the caller's). Null for a
// kind the table lacks, a singular matrix, and a transform the items cannot carry: a non-uniform
// scale of an arc, an ellipse, a bulge, a hatch pattern or anything else measured by angles and
// lengths in its plane.
ResBuf* transformedKeptItems(std::string_view dxfName, const ResBuf* items, const geom::Matrix3d& xform);
// Whether a record of that DXF name and class name is the DXF record of the kind (its class name the
// DXF name, or the one the CLASSES section of another program's file declares for it, as an image's
// "AcDbRasterImage"), not a module's entity of the same DXF name.
bool isOtherProgramsRecord(std::string_view dxfName, std::string_view className);
// The first item of a record of that DXF name that starts a part of the record but none its kind
// defines (a hatch edge whose type is none of line, arc, elliptical arc and spline); null when there
// is none or the table lacks the kind.
const ResBuf* undefinedKeptPart(std::string_view dxfName, const ResBuf* items);
// The items of a record of that DXF name that are 2-D points or vectors of its plane (a hatch's
// boundary vertices, edge points and seed points): DXF gives them as x and y alone.
std::set<const ResBuf*> planarKeptPoints(std::string_view dxfName, const ResBuf* items);

} // namespace cad
