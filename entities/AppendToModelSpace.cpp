/*
 * Adds a caller-made entity to the working drawing's model space. It opens the block table and
 * then its model-space record for write, appends the entity, and closes both the record and the
 * entity; the status of the first step that fails is returned.
 */
#include "entities/AppendToModelSpace.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/session/DocumentManager.h"

cad::Status AppendToModelSpace(cad::Entity* entity, cad::ObjectId& id) {
    // Cleared first, so every early return leaves a null id.
    id = cad::ObjectId();
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return cad::Status::NoDatabase;
    cad::ObjectPtr<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::ForWrite);
    if (!table)
        return table.openStatus();
    cad::ObjectId modelSpaceId;
    if (cad::Status status = table->getAt(cad::kModelSpace, modelSpaceId); status != cad::Status::Ok)
        return status;
    cad::ObjectPtr<cad::BlockTableRecord> modelSpace(modelSpaceId, cad::OpenMode::ForWrite);
    if (!modelSpace)
        return modelSpace.openStatus();
    modelSpace->appendEntity(entity, id);
    modelSpace.close();
    // An entity the record refused is not in the drawing: closing it changes nothing and the caller
    // keeps it.
    if (entity)
        entity->close();
    // The status returned by appendEntity is not checked; the id alone shows whether the record
    // took the entity.
    return id.isNull() ? cad::Status::NotInDatabase : cad::Status::Ok;
}
