#pragma once
// What the host's editing commands share: the objects to edit (the pick-first set when the user
// selected before the command, else "Select objects: " answered from the input stream), points
// asked in user coordinates and given back in world ones, and each entity changed through its own
// virtuals while it is open for write.

#include "cad/Vocabulary.h"
#include "geom/Matrix3d.h"

#include <functional>
#include <string_view>

namespace cad {

class Entity;

// The entities to edit, in the order selected (an older file's multi-column text whole, as the
// selection sets give it: platform/hostapp/selection/LinkedColumnSelection.h); empty when nothing
// was selected or the selection was cancelled. The pick-first set is used once: it is cleared as a
// command takes it.
ObjectIdArray selectObjectsToEdit();

// Asks for a point (after a base point where one is given); RTNORM with the point in world
// coordinates, else the prompt's result code.
int askWorldPoint(std::string_view prompt, geom::Point3d& world, const geom::Point3d* base = nullptr);
// A point in world coordinates from user coordinates, and a displacement likewise.
geom::Point3d toWorld(const geom::Point3d& user);
geom::Point3d toUser(const geom::Point3d& world);
geom::Vector3d toWorldDisplacement(const geom::Vector3d& user);
// The Z axis of the current user coordinate system, in world coordinates.
geom::Vector3d ucsZAxis();

// Opens each entity for write and applies the change; entities that cannot be opened (on a locked
// layer) are left alone. How many the change took.
int editEach(const ObjectIdArray& entities, const std::function<Status(Entity&)>& change);
// Transforms the entities together, each through its own transformBy while it is open for write
// (entities on a locked layer are left alone, and those that refuse the transformation are left as
// they were and named: UntransformedEntities.h); how many the transformation took. `copies`: they
// are copies the command puts in place (TransformedTogether::placesCopies). A multi-column text's
// first text and columns take the one transform of their whole text (ColumnTextTransforms.h).
int transformEach(const ObjectIdArray& entities, const geom::Matrix3d& xform, bool copies = false);
// Copies the entities as the host's COPY does: deep clones of them all are appended to the blocks
// that own them, then each clone is transformed in the drawing (its own transformBy). Entities on a
// locked layer are left alone; a clone that cannot be transformed is erased again and its original
// named (UntransformedEntities.h); the clones take their transforms as transformEach's entities do.
// How many were copied.
int cloneEach(const ObjectIdArray& entities, const geom::Matrix3d& xform);

} // namespace cad
