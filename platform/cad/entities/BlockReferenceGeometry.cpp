// A block reference's transform, and an entity's extents measured where a transform places it.

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"

namespace cad {

// A default-made matrix, the parameter's default, measures the entity itself. Otherwise a copy
// placed by the transform is measured and deleted here; only when no copy can be made is the
// entity's own box carried through the transform instead.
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
    // With no block to open, the world origin stands in for the block's origin.
    ObjectPtr<BlockTableRecord> block(m_block, OpenMode::ForRead);
    return placement(block ? block->origin() : geom::Point3d::kOrigin);
}

} // namespace cad
