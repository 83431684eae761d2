#pragma once
// Finds the entities of a block (model space, paper space) whose extents lie near a box without
// opening every entity: each drawing keeps, from the first time it is asked (a drawing read from
// a file: from its load, so that its first question is as fast as the next), an index of its
// blocks' entities by their extents box in plan (world XY), which the drawing's own events keep
// current. An entity appended, modified, erased or un-erased is measured again; so is an entity
// that shows blocks (`Entity::getShownBlocks`: a block reference, a module's entity drawing a
// block) when an entity of one of them (or of a block nested in it) changes, and a reference when
// one of its attributes does. Entities are measured lazily, when the next question comes; an entity open for
// write then is left out until it is closed, as a scan that opens every entity would leave it out.
// Extents that reach to infinity (a construction line's, a ray's) meet every box they run through.

#include "cad/ObjectId.h"
#include "geom/Extents3d.h"
#include "geom/Point2d.h"

#include <functional>
#include <vector>

namespace cad {

// An entity the index found, with its extents box in plan as last measured (that is, as it
// stands: every change that could move it has been heard of).
struct IndexedEntity {
    ObjectId id;
    geom::Point2d min;
    geom::Point2d max;
};

// The entities of the block whose extents box in plan meets the box from `min` to `max`
// (boundaries count), in the block's drawing order. Erased entities, entities without extents
// and entities that do not open for read are left out; nothing when the block does not open.
std::vector<IndexedEntity> entitiesMeetingBox(ObjectId block, const geom::Point2d& min,
                                              const geom::Point2d& max);

// Calls `visit` with every entity of the block that has extents, with its extents as they stand,
// in the block's drawing order: what opening and measuring each entity would give, without it.
// Erased entities and entities that do not open for read are left out.
void forEachMeasuredEntity(ObjectId block,
                           const std::function<void(ObjectId id, const geom::Extents3d& extents)>& visit);

// The candidates of a search that tests them afterwards with its own measure: the entities whose
// box meets the box widened by `reach`, and further by more than the global tolerance and than
// rounding at these coordinates.
std::vector<IndexedEntity> entitiesNearBox(ObjectId block, const geom::Point2d& min, const geom::Point2d& max,
                                           double reach = 0);

} // namespace cad
