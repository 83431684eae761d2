// KQT's extents and text-height queries.

#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/MText.h"
#include "cad/entities/Text.h"

int KQT::GetEntExtents(cad::ObjectId id, geom::Extents3d& box) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    if (!entity)
        return 0;
    entity->geomExtentsBestFit(box);
    return 1;
}

int KQT::GetEntExtents(cad::ObjectIdArray ids, geom::Extents3d& box) {
    // An entity whose extents cannot be had leaves its fresh box empty, which adds nothing.
    for (cad::ObjectId id : ids) {
        geom::Extents3d own;
        if (GetEntExtents(id, own) == 1)
            box.addExt(own);
    }
    return 1;
}

double KQT::GetTextHeight(cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    if (!entity)
        return 0;
    if (entity->isA() == cad::Text::desc())
        return static_cast<const cad::Text*>(entity.get())->height();
    if (entity->isA() == cad::MText::desc())
        return static_cast<const cad::MText*>(entity.get())->textHeight();
    return 0;
}
