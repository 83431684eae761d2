#pragma once
// What each way of selecting finds in a drawing, with the filter applied, in drawing order (an
// interactive selection: in the order the user picked). Windows and picks see only pickable
// entities (see EntityPicking.h); the whole drawing is every entity of model and paper space, on
// any layer. Windows are measured in plan; their points come in user coordinates.

#include "cad/Database.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/PickGeometry.h"
#include "hostapp/selection/SelectionFilter.h"

namespace cad {

// The filter's verdict on an entity that may not open (then: false).
bool passesFilter(ObjectId id, const SelectionFilter& filter);

ObjectIdArray entitiesOfDrawing(Database& db, const SelectionFilter& filter);

// The region in plan of a window's two corners (the rectangle of the user coordinate system) or of
// a polygon's corners.
PlanPolygon windowRegion(const geom::Point3d& corner1, const geom::Point3d& corner2);
PlanPolygon polygonRegion(const Point3dArray& corners);

// Entities inside the region, or for a crossing those that cross it too (see RegionTest.h). Only
// the entities near the region are opened: the drawing's spatial index finds them.
ObjectIdArray entitiesInRegion(Database& db, const PlanPolygon& region, bool crossing,
                               const SelectionFilter& filter);

// Entities the fence (a line through the points, in plan) meets (see RegionTest.h).
ObjectIdArray entitiesOnFence(Database& db, const PlanPolygon& fence, const SelectionFilter& filter);

// The pickable entity drawn last; null when there is none.
ObjectId lastEntity(Database& db);

// Asks "Select objects: " until Enter: each answer is a pick by point or "#handle", or "W" or "C"
// followed by two corners (a window or crossing). Entities the filter refuses and entities already
// found are not added; after each item "<n> found" is printed. RTNORM with what was found; RTCAN
// for a cancel (also at a corner); RTERROR after too many invalid answers in a row.
int selectInteractively(Database& db, const SelectionFilter& filter, ObjectIdArray& found);

} // namespace cad
