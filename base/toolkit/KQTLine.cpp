/*
 * Draws a line into model space of the working database through KQT::AddToModelSpaceAndClonse,
 * which closes or deletes the new entity. It also moves a line's start or end point, opening the
 * line for write and doing nothing when that fails.
 */
#include "toolkit/KQTLine.h"

#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocumentManager.h"

cad::ObjectId KQTLine::draw(geom::Point3d& start, geom::Point3d& end) {
    return KQT::AddToModelSpaceAndClonse(new cad::Line(start, end),
                                         cad::DocumentManager::instance().workingDatabase());
}

void KQTLine::SetLineStartp(cad::ObjectId& id, geom::Point3d& pt) {
    cad::ObjectPtr<cad::Line> line(id, cad::OpenMode::ForWrite);
    if (line)
        line->setStartPoint(pt);
}

void KQTLine::SetLineEndp(cad::ObjectId& id, geom::Point3d& pt) {
    cad::ObjectPtr<cad::Line> line(id, cad::OpenMode::ForWrite);
    if (line)
        line->setEndPoint(pt);
}
