// CKQBlk's block-definition members: names and members of definitions, appending to them, and
// turning entities into a new definition with one reference in their place.

#include "toolkit/CKQBlk.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/IdMapping.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "geom/Matrix3d.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Clock.h"
#include "os/Paths.h"
#include "toolkit/CKQTable.h"
#include "toolkit/KQT.h"

#include <cstdio>
#include <memory>

using cad::BlockTableRecord;
using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

namespace {

// The lower-left-near corner of the entities' joint box.
geom::Point3d lowerLeftOf(const cad::ObjectIdArray& entities) {
    geom::Extents3d box;
    KQT::GetEntExtents(entities, box);
    return box.minPoint;
}

// A new, empty definition of that name in the drawing, left open for write; null when the block
// table does not open or refuses the name.
BlockTableRecord* addDefinition(cad::Database& db, const std::string& name) {
    ObjectPtr<cad::BlockTable> table(db.blockTableId(), OpenMode::ForWrite);
    if (!table)
        return nullptr;
    auto record = std::make_unique<BlockTableRecord>();
    record->setOrigin({0, 0, 0});
    if (record->setName(name) != cad::Status::Ok || table->add(record.get()) != cad::Status::Ok)
        return nullptr;
    return record.release();
}

// Ends the caller's hold on an entity given with `close` 1: closes it when a database holds it,
// else deletes it, as the host's close of an object outside any database does.
void release(cad::Entity* entity) {
    if (!entity)
        return;
    if (entity->isDatabaseResident())
        entity->close();
    else
        delete entity;
}

// True when the entity, and any attribute it carries, opens for write: what the move needs, to
// place the copy and to erase the entity.
bool canMove(ObjectId entity) {
    ObjectPtr<cad::Entity> source(entity, OpenMode::ForWrite);
    if (!source)
        return false;
    if (const auto* ref = cad::rxCast<cad::BlockReference>(source.get())) {
        for (ObjectId id : ref->attributeIds()) {
            if (!ObjectPtr<cad::Entity>(id, OpenMode::ForWrite))
                return false;
        }
    }
    return true;
}

// Copies the entity into the definition, placed by `toBlock`; false, with nothing added, when the
// entity cannot move (see canMove) or its copy cannot be made. The copy is a deep clone, so what
// the entity owns comes along as copies of its own: a block reference keeps its attributes and
// their texts, an entity its extension dictionary and records.
bool moveIntoDefinition(ObjectId entity, ObjectId definition, const geom::Matrix3d& toBlock) {
    if (!canMove(entity))
        return false;
    cad::IdMapping map;
    if (cad::Database::deepCloneObjects({entity}, definition, map) != cad::Status::Ok)
        return false;
    cad::IdPair copy;
    if (!map.compute(entity, copy) || !copy.isCloned)
        return false;
    ObjectPtr<cad::Entity> placed(copy.value, OpenMode::ForWrite);
    if (placed && placed->transformBy(toBlock) == cad::Status::Ok)
        return true;
    // A copy that cannot be placed would draw in the wrong place: it goes, the entity stays.
    if (placed)
        placed->erase();
    return false;
}

} // namespace

bool CKQBlk::GetRecid(std::string name, ObjectId& record) {
    return CKQTable::nameToSymbolId(BlockTableRecord::desc(), name.c_str(), record, nullptr) ==
           cad::Status::Ok;
}

std::string CKQBlk::GetBlkRecName(ObjectId record) {
    ObjectPtr<BlockTableRecord> open(record, OpenMode::ForRead);
    return open ? open->getName() : std::string();
}

std::string CKQBlk::GetBlkRecDescribe(ObjectId record) {
    ObjectPtr<BlockTableRecord> open(record, OpenMode::ForRead);
    return open ? open->comments() : std::string();
}

bool CKQBlk::SetBlkRecName(ObjectId record, std::string name) {
    ObjectPtr<BlockTableRecord> open(record, OpenMode::ForWrite);
    if (!open)
        return false;
    open->setName(name);
    return true;
}

cad::ObjectIdArray CKQBlk::GetAllEnt(const ObjectId& record) {
    ObjectPtr<BlockTableRecord> open(record, OpenMode::ForRead);
    return open ? open->entityIds() : cad::ObjectIdArray();
}

cad::ObjectIdArray CKQBlk::GetAllNamedBlk(cad::Database* db) {
    cad::ObjectIdArray named;
    if (!db)
        return named;
    ObjectPtr<cad::BlockTable> table(db->blockTableId(), OpenMode::ForRead);
    if (!table)
        return named;
    for (ObjectId id : table->recordIds())
        if (GetBlkRecName(id).find('*') == std::string::npos)
            named.push_back(id);
    return named;
}

int CKQBlk::GetAllBLKname(std::string path, cad::StringArray& names) {
    names.clear();
    cad::Database drawing(false);
    if (drawing.readDwgFile(os::resolvePath(path)) != cad::Status::Ok)
        return 0;
    for (ObjectId id : GetAllNamedBlk(&drawing))
        names.push_back(GetBlkRecName(id));
    return static_cast<int>(names.size());
}

ObjectId CKQBlk::AddToBlock(cad::Entity* entity, ObjectId record, int close) {
    ObjectPtr<BlockTableRecord> open(record, OpenMode::ForWrite);
    ObjectId id;
    if (open)
        open->appendEntity(entity, id);
    if (close == 1)
        release(entity);
    return id;
}

ObjectId CKQBlk::AddToBlock(cad::Entity* entity, int close, const char* name, cad::Database* db) {
    ObjectId record;
    if (db && name)
        CKQTable::nameToSymbolId(BlockTableRecord::desc(), name, record, db);
    return AddToBlock(entity, record, close);
}

ObjectId CKQBlk::CreatBLK(cad::ObjectIdArray entities, geom::Point3d base, std::string name) {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    BlockTableRecord* definition = db ? addDefinition(*db, name) : nullptr;
    // A refused name leaves the entities where they are.
    if (!definition)
        return {};
    const ObjectId definitionId = definition->objectId();
    const geom::Matrix3d toBlock = geom::Matrix3d::translation({-base.x, -base.y, -base.z});
    cad::ObjectIdArray moved;
    for (ObjectId id : entities) {
        if (moveIntoDefinition(id, definitionId, toBlock))
            moved.push_back(id);
    }
    definition->close();
    // Only what now lives in the definition leaves the drawing.
    KQT::DelObj(moved);
    return KQT::AddToModelSpaceAndClonse(new cad::BlockReference(base, definitionId), db);
}

ObjectId CKQBlk::CreatTEMPBLK(cad::ObjectIdArray entities) {
    const os::LocalTime now = os::Clock::now();
    char name[64];
    std::snprintf(name, sizeof name, "KQTM%4d%.2d%.2d%.2d%.2d%.2d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const geom::Point3d base = lowerLeftOf(entities);
    return CreatBLK(std::move(entities), base, name);
}

ObjectId CKQBlk::CreatNoNameBLK(cad::ObjectIdArray entities, geom::Point3d base) {
    return CreatBLK(std::move(entities), base, "*U");
}

ObjectId CKQBlk::CreatNoNameBLK(cad::ObjectIdArray entities) {
    const geom::Point3d base = lowerLeftOf(entities);
    return CreatBLK(std::move(entities), base, "*U");
}
