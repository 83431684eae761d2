// CKQEnt's search for the entities that lie inside a box.

#include "toolkit/CKQEnt.h"

#include "cad/ObjectPtr.h"
#include "hostapp/editor/SpatialIndex.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/CKQGeo.h"

cad::ObjectIdArray CKQEnt::GetEntInExtents(cad::ObjectIdArray ids, geom::Extents3d& box, double tol) {
    cad::ObjectIdArray inside;
    for (cad::ObjectId id : ids) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        if (!entity)
            break;
        geom::Extents3d extents;
        const cad::Status status = entity->geomExtentsBestFit(extents);
        if (status == cad::Status::Ok && CKQGeo::PointInRect(extents.minPoint, box, tol) == 1 &&
            CKQGeo::PointInRect(extents.maxPoint, box, tol) == 1)
            inside.push_back(id);
    }
    return inside;
}

cad::ObjectIdArray CKQEnt::GetEntInExtents(geom::Extents3d& box, double tol) {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return {};
    // An entity's best-fit extents lie within its extents box, so only entities whose box meets
    // the widened frame can lie inside it: the drawing's spatial index finds those.
    const geom::Point2d low = box.minPoint.convert2d();
    const geom::Point2d high = box.maxPoint.convert2d();
    cad::ObjectIdArray near;
    for (cad::ObjectId space : {db->modelSpaceId(), db->paperSpaceId()})
        for (const cad::IndexedEntity& entity : cad::entitiesNearBox(space, low, high, tol))
            near.push_back(entity.id);
    return GetEntInExtents(near, box, tol);
}
