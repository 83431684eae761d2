// A block reference's transform and its extents measured entity by entity where they land, each
// entity measured as it measures itself under a transform.

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"

#include <algorithm>

namespace cad {

namespace {

// The blocks being measured on this thread, so that a block holding a reference to itself is
// measured once instead of forever.
thread_local std::vector<ObjectId> t_blocksBeingFitted;

} // namespace

Status Entity::geomExtentsBestFit(geom::Extents3d& extents, const geom::Matrix3d& parentXform) const {
    if (parentXform == geom::Matrix3d{})
        return getGeomExtents(extents);
    Entity* copy = nullptr;
    if (getTransformedCopy(parentXform, copy) == Status::Ok) {
        const Status status = copy->getGeomExtents(extents);
        delete copy;
        return status;
    }
    const Status status = getGeomExtents(extents);
    if (status == Status::Ok)
        extents.transformBy(parentXform);
    return status;
}

geom::Matrix3d BlockReference::blockTransform() const {
    ObjectPtr<BlockTableRecord> block(m_block, OpenMode::ForRead);
    return placement(block ? block->origin() : geom::Point3d::kOrigin);
}

Status BlockReference::geomExtentsBestFit(geom::Extents3d& extents, const geom::Matrix3d& parentXform) const {
    extents = geom::Extents3d{};
    ObjectPtr<BlockTableRecord> block(m_block, OpenMode::ForRead);
    if (block && std::ranges::find(t_blocksBeingFitted, m_block) == t_blocksBeingFitted.end()) {
        t_blocksBeingFitted.push_back(m_block);
        const geom::Matrix3d xform = parentXform * placement(block->origin());
        forEachShownEntity(*block, [&](const Entity& entity) {
            geom::Extents3d part;
            if (entity.geomExtentsBestFit(part, xform) == Status::Ok)
                extents.addExt(part);
        });
        t_blocksBeingFitted.pop_back();
    }
    for (ObjectId id : attributeIds()) {
        ObjectPtr<AttributeReference> attribute(id, OpenMode::ForRead);
        geom::Extents3d part;
        if (attribute && !attribute->isInvisible() &&
            attribute->geomExtentsBestFit(part, parentXform) == Status::Ok)
            extents.addExt(part);
    }
    return extents.isValid() ? Status::Ok : Status::NotApplicable;
}

} // namespace cad
