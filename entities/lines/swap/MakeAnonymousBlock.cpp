/*
 * Builds an anonymous block definition in the working database from entities the caller made, and
 * takes every one of them whatever happens: each ends up appended and closed inside the new
 * definition, or is deleted. The block table is closed as soon as the definition is in it, and the
 * entities are then appended, list by list, to the definition the database now owns.
 */
#include "entities/lines/swap/MakeAnonymousBlock.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "hostapp/session/DocumentManager.h"

namespace pardel {

namespace {

// Null entries are harmless here, since deleting a null pointer does nothing.
template <class T> void deleteAll(const std::vector<T*>& entities) {
    for (T* entity : entities)
        delete entity;
}

template <class T> void appendAll(cad::BlockTableRecord& block, const std::vector<T*>& entities) {
    for (T* entity : entities) {
        if (!entity)
            continue;
        // Once appended, the block owns the entity and it only needs closing; if refused, it is
        // still ours, so it is deleted rather than leaked.
        if (block.appendEntity(entity) == cad::Status::Ok)
            entity->close();
        else
            delete entity;
    }
}

} // namespace

cad::ObjectId MakeAnonymousBlock(const geom::Point3d& origin, const std::vector<cad::BlockReference*>& blocks,
                                 const std::vector<cad::Polyline*>& polylines,
                                 const std::vector<cad::Text*>& texts, const std::vector<cad::Arc*>& arcs) {
    // Each early failure path returns through this, so the caller's entities are freed even when
    // no block is made.
    auto discard = [&] {
        deleteAll(blocks);
        deleteAll(polylines);
        deleteAll(texts);
        deleteAll(arcs);
        return cad::ObjectId{};
    };
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return discard();
    cad::ObjectPtr<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::ForWrite);
    if (!table)
        return discard();
    auto* block = new cad::BlockTableRecord;
    block->setName("*U");
    block->setOrigin(origin);
    cad::ObjectId id;
    // A definition the table refused is not owned by the database, so it is deleted here.
    if (table->add(block, id) != cad::Status::Ok) {
        delete block;
        return discard();
    }
    // The table is closed here, while the definition stays open for write until all four lists are
    // in it.
    table.close();
    appendAll(*block, blocks);
    appendAll(*block, polylines);
    appendAll(*block, texts);
    appendAll(*block, arcs);
    block->close();
    return id;
}

} // namespace pardel
