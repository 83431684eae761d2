// CKQEnt's explosions into the owner block.

#include "toolkit/CKQEnt.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "toolkit/CKQBlk.h"

#include <vector>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

// How the two explosions differ.
struct ExplodeRules {
    // Open the entity even when it is erased: set for Explode, clear for Explodevyk.
    bool openErased;
    // An entity that does not explode is listed in the result.
    bool keepsUnexploded;
    // An entity that explodes into nothing is erased.
    bool erasesWithoutPieces;
};

// The pieces come from explode as new entities outside any block, and each is added to the block
// that owns the original. A piece whose id comes back null is left out of the result.
void explodeOne(ObjectId id, const ExplodeRules& rules, cad::ObjectIdArray& result) {
    ObjectPtr<cad::Entity> entity(id, OpenMode::ForWrite, rules.openErased);
    if (!entity)
        return;
    const ObjectId owner = entity->blockId();
    std::vector<cad::Entity*> pieces;
    // Pieces left by a failed explode belong to no block yet, so they are freed here.
    if (entity->explode(pieces) != cad::Status::Ok) {
        for (cad::Entity* piece : pieces)
            delete piece;
        if (rules.keepsUnexploded)
            result.push_back(id);
        return;
    }
    for (cad::Entity* piece : pieces)
        if (const ObjectId pieceId = CKQBlk::AddToBlock(piece, owner, 1); !pieceId.isNull())
            result.push_back(pieceId);
    // An explosion into nothing erases the original only under Explode's rules, so Explodevyk
    // leaves such an entity in the drawing.
    if (!pieces.empty() || rules.erasesWithoutPieces)
        entity->erase();
}

cad::ObjectIdArray explodeAll(const cad::ObjectIdArray& ids, const ExplodeRules& rules) {
    cad::ObjectIdArray result;
    for (ObjectId id : ids)
        explodeOne(id, rules, result);
    return result;
}

} // namespace

cad::ObjectIdArray CKQEnt::Explode(cad::ObjectIdArray ids) {
    // Erased entities are opened, entities that do not explode are returned, and explosions into
    // nothing are erased.
    return explodeAll(ids, {true, true, true});
}

cad::ObjectIdArray CKQEnt::Explode(ObjectId id) {
    return Explode(cad::ObjectIdArray{id});
}

cad::ObjectIdArray CKQEnt::Explodevyk(cad::ObjectIdArray ids) {
    return explodeAll(ids, {false, false, false});
}

cad::ObjectIdArray CKQEnt::Explodevyk(ObjectId id) {
    return Explodevyk(cad::ObjectIdArray{id});
}
