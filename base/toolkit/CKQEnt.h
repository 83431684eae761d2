#pragma once
// CKQEnt: static operations on single entities and arrays of entity ids: moving and transforming,
// showing and hiding, highlighting, exploding into the owner block, intersecting two entities (a
// block reference by the entities inside it), picking the entities inside a box, and tests of an
// entity's DXF name. Each operation opens what it needs and closes it before it returns; nothing is
// printed.

#include "cad/Vocabulary.h"
#include "cad/entities/EntityIntersections.h"
#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "geom/Plane.h"

#include <string>

namespace cad {
class BlockReference;
class Entity;
} // namespace cad

class CKQEnt {
public:
    CKQEnt() = delete;

    // Translates the entity (opened for write); nothing when it does not open.
    static void move(const cad::ObjectId& id, geom::Vector3d v);
    static void move(const cad::ObjectId& id, double dx, double dy);
    static void Transform(cad::ObjectId id, geom::Matrix3d m);
    // Every entity that opens for write; a block reference's attributes move with it, once.
    static void Transform(cad::ObjectIdArray ids, geom::Matrix3d m);

    // Opens the entity for write: false when it is invisible, and also when it does not open for
    // write (erased, on a locked layer).
    static bool isShow(cad::ObjectId id);
    static void SetShow(cad::ObjectId id, bool show);

    // 3 for an invalid or null id; the open status when the entity does not open for read; else 0
    // with the whole entity highlighted (on non-zero) or not.
    static cad::Status Highlight(cad::ObjectId id, int on);
    // 16 for an empty array; else the first status that is not 0, or 0.
    static cad::Status Highlight(cad::ObjectIdArray& ids, int on);

    // Deletes the first occurrence of each id of `remove` from `ids`.
    static void RemoveId(cad::ObjectIdArray& ids, cad::ObjectIdArray remove);

    // Explodes each entity (erased ones too) into its owner block and erases it: the pieces in
    // input order, and the ids of entities that could not explode, which stay.
    static cad::ObjectIdArray Explode(cad::ObjectIdArray ids);
    static cad::ObjectIdArray Explode(cad::ObjectId id);
    // The same for entities that are not erased; an entity that does not explode gives nothing and
    // one that explodes into nothing stays.
    static cad::ObjectIdArray Explodevyk(cad::ObjectIdArray ids);
    static cad::ObjectIdArray Explodevyk(cad::ObjectId id);

    // The points where `ent` meets the entities of the reference's block, the reference taken as
    // scaled by its X factor in every direction; the number of points (0, `pts` untouched, for a
    // null pointer).
    static int RefIntersectWith(cad::Point3dArray& pts, cad::BlockReference* ref, cad::Entity* ent,
                                geom::Plane* plane);
    // The points where two open entities meet, on both operands whatever the mode; projected onto
    // the plane when one is given. 20 for a null pointer, 3 for one entity twice or two block
    // references, 33 when a block reference meets nothing; else the entities' own status.
    static cad::Status CalIntersection(cad::Point3dArray& pts, cad::Entity* a, cad::Entity* b,
                                       cad::Intersect mode, geom::Plane* plane);

    // The entities whose extents lie strictly inside the box widened by `tol` (in plan), in input
    // order; the first id that does not open ends the search.
    static cad::ObjectIdArray GetEntInExtents(cad::ObjectIdArray ids, geom::Extents3d& box, double tol);
    // The same over every entity of the working drawing, all spaces.
    static cad::ObjectIdArray GetEntInExtents(geom::Extents3d& box, double tol);

    // The entity's DXF name; "" when its entity list cannot be read or has none.
    static std::string gettype(cad::ObjectId id);
    // 1 when the DXF name equals `type` exactly, else 0.
    static int isusetype(cad::ObjectId id, std::string type);
    static int isKQINSERT(cad::ObjectId id);
    static int isINSERT(cad::ObjectId id);
    static int isLWPOLYLINE(cad::ObjectId id);
    static int isCIRCLE(cad::ObjectId id);
    static int isLINE(cad::ObjectId id);
    static int isARC(cad::ObjectId id);
    static int isMTEXT(cad::ObjectId id);
    static int isTEXT(cad::ObjectId id);
    static int isHATCH(cad::ObjectId id);
    static int isATTDEF(cad::ObjectId id);
    static int isATTRIB(cad::ObjectId id);
};
