// CKQBlk's block-definition members: names and members of definitions, appending to them, and
// turning entities into a new definition with one reference in their place.

#include "toolkit/CKQBlk.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/host/DocumentManager.h"
#include "geom/Matrix3d.h"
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
    const geom::Matrix3d toBlock = geom::Matrix3d::translation({-base.x, -base.y, -base.z});
    for (ObjectId id : entities) {
        cad::Entity* copy = nullptr;
        {
            ObjectPtr<cad::Entity> source(id, OpenMode::ForWrite);
            if (!source)
                continue;
            copy = source->cloneEntity();
        }
        if (!copy)
            continue;
        copy->transformBy(toBlock);
        if (definition->appendEntity(copy) == cad::Status::Ok)
            copy->close();
        else
            delete copy;
    }
    const ObjectId definitionId = definition->objectId();
    definition->close();
    KQT::DelObj(entities);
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
