#include "entities/lines/swap/SwapSupport.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/entities/BlockReference.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

namespace pardel {

namespace {

constexpr const char* kConfigurationRecord = "APP_KQDATA";

} // namespace

std::vector<cad::ObjectId> layoutEntities(cad::Database* db) {
    std::vector<cad::ObjectId> found;
    cad::ObjectPtr<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::ForRead);
    if (!table)
        return found;
    for (cad::ObjectId spaceId : table->recordIds()) {
        cad::ObjectPtr<cad::BlockTableRecord> space(spaceId, cad::OpenMode::ForRead);
        if (!space || !space->isLayout())
            continue;
        const std::vector<cad::ObjectId> ids = space->entityIds();
        found.insert(found.end(), ids.begin(), ids.end());
    }
    return found;
}

std::vector<cad::ObjectId> entitiesOfType(cad::Database* db, const std::string& dxfName) {
    std::vector<cad::ObjectId> found;
    for (cad::ObjectId id : layoutEntities(db)) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        if (entity && entity->dxfName() == dxfName)
            found.push_back(id);
    }
    return found;
}

std::vector<cad::ObjectId> markedReferences(cad::Database* db, const char* mark) {
    std::vector<cad::ObjectId> found;
    for (cad::ObjectId id : layoutEntities(db)) {
        const bool isReference = cad::ObjectPtr<cad::BlockReference>(id, cad::OpenMode::ForRead).get() != nullptr;
        if (isReference && CXData::IsXData(id, mark))
            found.push_back(id);
    }
    return found;
}

void eraseObject(cad::ObjectId id) {
    cad::ObjectPtr<cad::DbObject> object(id, cad::OpenMode::ForWrite);
    if (object)
        object->erase();
}

void eraseUnusedAnonymousBlock(cad::ObjectId block) {
    cad::Database* db = block.database();
    if (!db)
        return;
    {
        cad::ObjectPtr<cad::BlockTableRecord> record(block, cad::OpenMode::ForRead);
        if (!record || !record->isAnonymous())
            return;
    }
    cad::ObjectPtr<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::ForRead);
    if (!table)
        return;
    for (cad::ObjectId space : table->recordIds()) {
        cad::ObjectPtr<cad::BlockTableRecord> owner(space, cad::OpenMode::ForRead);
        if (!owner)
            continue;
        for (cad::ObjectId id : owner->entityIds()) {
            cad::ObjectPtr<cad::BlockReference> reference(id, cad::OpenMode::ForRead);
            if (reference && reference->blockTableRecord() == block)
                return;
        }
    }
    table.close();
    eraseObject(block);
}

cad::ObjectId appendTo(cad::ObjectId space, cad::Entity* entity, const std::string& layer) {
    cad::ObjectPtr<cad::BlockTableRecord> owner(space, cad::OpenMode::ForWrite);
    cad::ObjectId id;
    if (!owner || owner->appendEntity(entity, id) != cad::Status::Ok) {
        delete entity;
        return {};
    }
    entity->setLayer(layer);
    entity->close();
    return id;
}

void copyLook(const cad::Entity& from, cad::Entity& to) {
    to.setColorIndex(from.colorIndex());
    to.setLinetype(from.linetypeId());
    to.setLinetypeScale(from.linetypeScale());
}

void copyConfigurationRecord(cad::ObjectId from, cad::ObjectId to) {
    cad::ResBufPtr record(KQT::ReadXRecord(from, kConfigurationRecord));
    if (record)
        KQT::WriteXRecord(record.get(), to, kConfigurationRecord);
}

} // namespace pardel
