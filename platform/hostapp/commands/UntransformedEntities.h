#pragma once
// The entities a transforming command (MOVE, COPY, ROTATE, SCALE, MIRROR, PASTECLIP, a module's own
// move) met and could not transform, such as the placeholders of another program's entities: each
// is left whole where it was and named on the command line by its kind and handle, once per
// command, so that nothing stays behind, or goes, without a word.

#include "cad/ObjectId.h"
#include "cad/Status.h"
#include "geom/Matrix3d.h"

#include <string>

namespace cad {

class Entity;

// Whether the transform keeps the entity within the numbers a drawing holds: a scale or a
// displacement so great that a corner of its box would overflow gives points of no value, so such a
// transform is refused as one the entity cannot take. An entity running on without end is measured
// by the finite part of its box.
bool staysInRange(const Entity& entity, const geom::Matrix3d& xform);

// Transforms the entity, open for write, through its own transformBy; one that refuses, or that the
// transform would take out of range (staysInRange), is left as it was and named
// (reportUntransformed), by its own id or, for a copy, by the id of the entity it copies. The
// entity's status.
Status transformOrReport(Entity& entity, const geom::Matrix3d& xform, ObjectId namedAs = {});

// Prints "\n<kind> <handle> could not be transformed and was left as it was." for the entity of that
// kind (its DXF name) and id, the first time the running command meets it; with no command
// running, every time.
void reportUntransformed(const std::string& kind, ObjectId id);

} // namespace cad
