// CKQEnt's moves, visibility, highlighting and DXF-name tests.

#include "toolkit/CKQEnt.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Highlighting.h"
#include "hostapp/commands/UntransformedEntities.h"
#include "toolkit/KQRbList.h"

#include <algorithm>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

// The status of an empty array, which the host has no name for here.
constexpr cad::Status kEmptyArray = static_cast<cad::Status>(16);

} // namespace

void CKQEnt::move(const ObjectId& id, geom::Vector3d v) {
    Transform(id, geom::Matrix3d::translation(v));
}

void CKQEnt::move(const ObjectId& id, double dx, double dy) {
    move(id, geom::Vector3d{dx, dy, 0});
}

// An entity that cannot be transformed (another program's, kept as a placeholder) stays where it
// is and is named on the command line.
void CKQEnt::Transform(ObjectId id, geom::Matrix3d m) {
    ObjectPtr<cad::Entity> entity(id, OpenMode::ForWrite);
    if (entity)
        cad::transformOrReport(*entity, m);
}

// A block reference takes its attributes along when it is transformed; transforming them here as
// well would move them twice.
void CKQEnt::Transform(cad::ObjectIdArray ids, geom::Matrix3d m) {
    for (ObjectId id : ids)
        Transform(id, m);
}

bool CKQEnt::isShow(ObjectId id) {
    ObjectPtr<cad::Entity> entity(id, OpenMode::ForWrite);
    return entity && entity->visible();
}

void CKQEnt::SetShow(ObjectId id, bool show) {
    ObjectPtr<cad::Entity> entity(id, OpenMode::ForWrite);
    if (entity)
        entity->setVisibility(show);
}

cad::Status CKQEnt::Highlight(ObjectId id, int on) {
    if (!id.isValid())
        return cad::Status::InvalidInput;
    ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
    if (!entity)
        return entity.openStatus();
    cad::Highlighting::instance().highlight(*entity, on != 0);
    return cad::Status::Ok;
}

cad::Status CKQEnt::Highlight(cad::ObjectIdArray& ids, int on) {
    if (ids.empty())
        return kEmptyArray;
    for (ObjectId id : ids)
        if (const cad::Status status = Highlight(id, on); status != cad::Status::Ok)
            return status;
    return cad::Status::Ok;
}

void CKQEnt::RemoveId(cad::ObjectIdArray& ids, cad::ObjectIdArray remove) {
    for (ObjectId id : remove)
        if (auto found = std::ranges::find(ids, id); found != ids.end())
            ids.erase(found);
}

std::string CKQEnt::gettype(ObjectId id) {
    KQRbList list(id);
    std::string type;
    list.GetNodeValue(0, type);
    return type;
}

int CKQEnt::isusetype(ObjectId id, std::string type) {
    return gettype(id) == type ? 1 : 0;
}

int CKQEnt::isKQINSERT(ObjectId id) {
    return isusetype(id, "KQINSERT");
}
int CKQEnt::isINSERT(ObjectId id) {
    return isusetype(id, "INSERT");
}
int CKQEnt::isLWPOLYLINE(ObjectId id) {
    return isusetype(id, "LWPOLYLINE");
}
int CKQEnt::isCIRCLE(ObjectId id) {
    return isusetype(id, "CIRCLE");
}
int CKQEnt::isLINE(ObjectId id) {
    return isusetype(id, "LINE");
}
int CKQEnt::isARC(ObjectId id) {
    return isusetype(id, "ARC");
}
int CKQEnt::isMTEXT(ObjectId id) {
    return isusetype(id, "MTEXT");
}
int CKQEnt::isTEXT(ObjectId id) {
    return isusetype(id, "TEXT");
}
int CKQEnt::isHATCH(ObjectId id) {
    return isusetype(id, "HATCH");
}
int CKQEnt::isATTDEF(ObjectId id) {
    return isusetype(id, "ATTDEF");
}
int CKQEnt::isATTRIB(ObjectId id) {
    return isusetype(id, "ATTRIB");
}
