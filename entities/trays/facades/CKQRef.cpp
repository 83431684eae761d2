/*
 * Resolves the block record, block name and insertion point for an id that may be an FNCRef or a
 * plain block reference. Each lookup opens the id as an FNCRef first and otherwise falls back to
 * CKQBlk or BlockReference; the name and point forms all run through GetBlockName(ref, position).
 */
#include "entities/trays/facades/CKQRef.h"

#include "entities/trays/equipref/FNCRef.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"

cad::ObjectId CKQRef::GetBlkRecId(cad::ObjectId ref) {
    {
        // Scoped so this read open is released before the fallback opens the same id.
        cad::ObjectPtr<FNCRef> equipment(ref, cad::OpenMode::ForRead);
        if (equipment)
            return equipment->blockTableRecord();
    }
    return CKQBlk::GetBlkRecId(ref);
}

bool CKQRef::GetBlkRecId(cad::ObjectId ref, cad::ObjectId& record) {
    record = GetBlkRecId(ref);
    return !record.isNull() && !record.isErased();
}

std::string CKQRef::GetBlockName(cad::ObjectId ref, geom::Point3d& position) {
    {
        cad::ObjectPtr<FNCRef> equipment(ref, cad::OpenMode::ForRead);
        if (equipment) {
            position = equipment->position();
            return CKQBlk::GetBlkRecName(equipment->blockTableRecord());
        }
    }
    // The id is opened as a plain block reference only after the FNCRef open fails.
    cad::ObjectPtr<cad::BlockReference> block(ref, cad::OpenMode::ForRead);
    if (!block)
        return "";
    position = block->position();
    return CKQBlk::GetBlkRecName(block->blockTableRecord());
}

std::string CKQRef::GetBlockName(cad::ObjectId ref) {
    geom::Point3d position;
    return GetBlockName(ref, position);
}

geom::Point3d CKQRef::GetBlockpt(cad::ObjectId ref) {
    // Starts at the origin because GetBlockName leaves position untouched for other entities.
    geom::Point3d position{0, 0, 0};
    GetBlockName(ref, position);
    return position;
}

std::string CKQRef::GetBlkRefName(cad::ObjectId ref) {
    return GetBlockName(ref);
}
