/*
 * Finds the entities a pick may land on: model-space entities that are visible, on a layer that is
 * neither off nor frozen, and have a plan outline. visitPickableEntities walks all of model space,
 * while visitPickableEntitiesNear narrows the walk through the spatial index to a box.
 * pickEntityAt measures each candidate's outline against the point to choose one. A
 * LayerVisibility is made per search, so each layer record is opened at most once within it.
 * pickableExtents and pickableEntityOf apply the same test to measured extents and to a single
 * handle.
 */
#include "hostapp/editor/EntityPicking.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "geom/FiniteExtents.h"
#include "geom/Tolerance.h"
#include "hostapp/editor/SpatialIndex.h"

#include <limits>
#include <map>
#include <optional>

namespace cad {

namespace {

// Whether entities on a layer can be seen, each layer opened once per search.
class LayerVisibility {
public:
    // Caches the answer per layer id. A layer that cannot be opened counts as hidden, so its
    // entities are never picked.
    bool isShown(ObjectId layer) {
        const auto found = m_shown.find(layer);
        if (found != m_shown.end())
            return found->second;
        ObjectPtr<LayerTableRecord> record(layer, OpenMode::ForRead);
        const bool shown = record && !record->isOff() && !record->isFrozen();
        m_shown.emplace(layer, shown);
        return shown;
    }

private:
    std::map<ObjectId, bool> m_shown;
};

// An entity owned by any other block record than the given space is excluded.
bool isPickable(const Entity& entity, ObjectId space, LayerVisibility& layers) {
    return entity.ownerId() == space && entity.visible() && layers.isShown(entity.layerId());
}

} // namespace

void visitPickableEntities(
    Database& db, const std::function<void(const Entity& entity, const PlanOutline& outline)>& visit) {
    // The ids are copied inside a scope, so the model space record is closed again before the
    // entities are opened.
    std::vector<ObjectId> ids;
    {
        ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
        if (!space)
            return;
        ids = space->entityIds();
    }
    LayerVisibility layers;
    for (ObjectId id : ids) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (!entity || !isPickable(*entity, db.modelSpaceId(), layers))
            continue;
        // Entities without a plan outline are skipped.
        if (const std::optional<PlanOutline> outline = planOutlineOf(*entity))
            visit(*entity, *outline);
    }
}

void visitPickableEntitiesNear(
    Database& db, const geom::Point2d& min, const geom::Point2d& max,
    const std::function<void(const Entity& entity, const PlanOutline& outline)>& visit,
    const std::function<bool(const Entity& entity)>& wanted) {
    // The index only narrows the search: the tests that follow measure with the global tolerance.
    // Its boxes are the entities' extents as they stand, so they are not measured again.
    const ObjectId space = db.modelSpaceId();
    LayerVisibility layers;
    for (const IndexedEntity& near : entitiesNearBox(space, min, max)) {
        ObjectPtr<Entity> entity(near.id, OpenMode::ForRead);
        if (!entity || !isPickable(*entity, space, layers) || (wanted && !wanted(*entity)))
            continue;
        // The outline is built from the box stored in the index, not from freshly measured
        // extents.
        visit(*entity, PlanOutline(*entity, near.min, near.max));
    }
}

geom::Extents3d pickableExtents(Database& db) {
    const ObjectId space = db.modelSpaceId();
    LayerVisibility layers;
    geom::Extents3d extents;
    // Entities with infinite extents add nothing; when nothing is pickable, the extents stay
    // default-constructed.
    forEachMeasuredEntity(space, [&](ObjectId id, const geom::Extents3d& own) {
        if (!geom::isFinite(own))
            return;
        if (ObjectPtr<Entity> entity(id, OpenMode::ForRead); entity && isPickable(*entity, space, layers))
            extents.addExt(own);
    });
    return extents;
}

// The index is searched over the aperture box around the point in plan. Each candidate is first
// rejected by its outline box grown by the aperture, then measured. A later entity within
// equalPoint of the nearest distance so far takes over, while nearest keeps the smallest: 0.5 then
// 0.5 picks the second, and 0.3 then 0.5 keeps the first. Nothing within the aperture gives a null
// id.
ObjectId pickEntityAt(Database& db, const geom::Point3d& worldPoint, double aperture) {
    const geom::Point2d point = worldPoint.convert2d();
    const double equal = geom::Tolerance::global().equalPoint;
    ObjectId found;
    double nearest = std::numeric_limits<double>::infinity();
    const geom::Vector2d reach{aperture, aperture};
    visitPickableEntitiesNear(
        db, point - reach, point + reach, [&](const Entity& entity, const PlanOutline& outline) {
            if (point.x < outline.min().x - aperture || point.x > outline.max().x + aperture ||
                point.y < outline.min().y - aperture || point.y > outline.max().y + aperture)
                return;
            const double distance = distanceToOutline(outline, point);
            // Later entities lie on top: at the same distance they win.
            if (distance <= aperture && distance <= nearest + equal) {
                found = entity.objectId();
                nearest = std::min(nearest, distance);
            }
        });
    return found;
}

// The same test as a pick, applied to one entity: a handle that names no entity, a hidden entity
// or one with no plan outline gives a null id.
ObjectId pickableEntityOf(Database& db, Handle handle) {
    const ObjectId id = db.handleToId(handle);
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    LayerVisibility layers;
    if (!entity || !isPickable(*entity, db.modelSpaceId(), layers) || !planOutlineOf(*entity))
        return {};
    return id;
}

} // namespace cad
