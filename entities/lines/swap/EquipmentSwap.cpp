/*
 * Swaps an equipment reference for a plain block reference of the same block and back, carrying
 * over placement, layer, extended data and the configuration record. Both directions read a
 * Placement under one read-only open, append the new entity through appendTo, copy the data, and
 * only then erase the source with KQT::DelObj. On the way out the mark is the single text "1"; on
 * the way back the mark is removed from the reference before its extended data is copied.
 */
#include "entities/lines/swap/EquipmentSwap.h"

#include "entities/lines/swap/SwapSupport.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include <string>

namespace pardel {

namespace {

// Where an entity is and how it is placed: what both directions of the swap carry over.
struct Placement {
    cad::ObjectId space;
    cad::ObjectId block;
    std::string layer;
    geom::Point3d position;
    double rotation = 0;
    cad::Scale3d scale;
};

// A template, so the same reading serves FNCRef on the way out and BlockReference on the way back;
// it returns false when the id does not open as T.
template <class T> bool readPlacement(cad::ObjectId id, Placement& out) {
    cad::ObjectPtr<T> entity(id, cad::OpenMode::ForRead);
    if (!entity)
        return false;
    out = {entity->ownerId(),  entity->blockTableRecord(), entity->layer(),
           entity->position(), entity->rotation(),         entity->scaleFactors()};
    return true;
}

} // namespace

cad::ObjectId SwapOutEquipment(cad::ObjectId entity) {
    Placement placed;
    if (!readPlacement<FNCRef>(entity, placed))
        return {};
    // The plain reference reuses the equipment reference's own block, so no anonymous block is
    // made and none has to be erased on failure.
    auto* plain = new cad::BlockReference(placed.position, placed.block);
    plain->setRotation(placed.rotation);
    plain->setScaleFactors(placed.scale);
    const cad::ObjectId reference = appendTo(placed.space, plain, placed.layer);
    if (reference.isNull())
        return {};
    if (CXData::CopyXData(entity, reference) != cad::Status::Ok ||
        CXData::SetXData(reference, kEquipmentMark, "1") != cad::Status::Ok) {
        // A mark is never written in part: the entity is saved as itself.
        KQT::DelObj(reference);
        return {};
    }
    // The configuration record is copied only after the mark has been written.
    copyConfigurationRecord(entity, reference);
    KQT::DelObj(entity);
    return reference;
}

cad::ObjectId RestoreEquipment(cad::ObjectId reference) {
    Placement placed;
    if (!readPlacement<cad::BlockReference>(reference, placed))
        return {};
    {
        // The block is opened only to show that it exists; a reference whose block does not open
        // stays a plain reference.
        cad::ObjectPtr<cad::BlockTableRecord> block(placed.block, cad::OpenMode::ForRead);
        if (!block)
            return {};
    }
    const cad::ObjectId made = appendTo(
        placed.space,
        FCRefInfo::newEquipmentReference(placed.block, placed.position, placed.rotation, placed.scale),
        placed.layer);
    if (made.isNull())
        return {};
    // The mark goes first, so the new entity receives only the other extended data.
    CXData::DelXData(reference, kEquipmentMark);
    CXData::CopyXData(reference, made);
    copyConfigurationRecord(reference, made);
    // The reference is erased only after the new entity has been appended.
    KQT::DelObj(reference);
    return made;
}

} // namespace pardel
