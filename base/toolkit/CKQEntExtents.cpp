// CKQEnt's search for the entities that lie inside a box.

#include "toolkit/CKQEnt.h"

#include "cad/ObjectPtr.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/FSsget.h"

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
    cad::ObjectIdArray all;
    FSsget().Getxss("*", "", all);
    return GetEntInExtents(all, box, tol);
}
