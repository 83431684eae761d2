/*
 * Swaps a connection line for a marked block reference and back. The way out reads the line's save
 * data, layer, space, first vertex and drawn pieces under one read-only open, builds an anonymous
 * block from the pieces with the line's layer current, and appends a reference at the first
 * vertex. It then copies the extended data and writes the save data as the mark, and erases the
 * line only after all of this has succeeded. The way back reads the mark into a new line placed by
 * the reference's position, appends it, then erases the reference and, when no other reference
 * uses it, the block.
 */
#include "entities/lines/swap/ConnectionLineSwap.h"

#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/swap/MakeAnonymousBlock.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "toolkit/CXData.h"
#include "toolkit/KQTSaveData.h"

#include <string>
#include <vector>

namespace pardel {

namespace {

// Erases only when the object opens for write; an id that does not open is ignored.
void eraseObject(cad::ObjectId id) {
    cad::ObjectPtr<cad::DbObject> object(id, cad::OpenMode::ForWrite);
    if (object)
        object->erase();
}

// Erases an anonymous block that no live reference of its drawing uses any more.
void eraseUnusedAnonymousBlock(cad::ObjectId block) {
    cad::Database* db = block.database();
    if (!db)
        return;
    {
        // The record is opened in its own scope, so it is closed again before the scan and before
        // any erase.
        cad::ObjectPtr<cad::BlockTableRecord> record(block, cad::OpenMode::ForRead);
        // Only anonymous blocks are ever erased; a named block stays even when nothing uses it.
        if (!record || !record->isAnonymous())
            return;
    }
    cad::ObjectPtr<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::ForRead);
    if (!table)
        return;
    // Scans every record of the block table, layouts and other blocks included, so a reference
    // anywhere keeps the block; the first user found ends the search.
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
    // The table is closed before the block is opened for write to be erased.
    table.close();
    eraseObject(block);
}

// Appends the entity to the block (a model or layout space) and puts it on the layer.
cad::ObjectId appendTo(cad::ObjectId space, cad::Entity* entity, const std::string& layer) {
    // On any failure the entity is deleted here because no space took it, and the caller gets a
    // null id.
    cad::ObjectPtr<cad::BlockTableRecord> owner(space, cad::OpenMode::ForWrite);
    cad::ObjectId id;
    if (!owner || owner->appendEntity(entity, id) != cad::Status::Ok) {
        delete entity;
        return {};
    }
    entity->setLayer(layer);
    // The entity is closed before returning, so callers work with the id only.
    entity->close();
    return id;
}

} // namespace

cad::ObjectId SwapOutConnectionLine(cad::ObjectId lineId) {
    cad::StringArray items;
    std::string layer;
    cad::ObjectId space, layerId;
    geom::Point3d origin;
    std::vector<cad::Polyline*> polylines;
    std::vector<cad::Arc*> arcs;
    {
        cad::ObjectPtr<KQGPLine> line(lineId, cad::OpenMode::ForRead);
        // A line with no vertex has no first point to place the block at, so it stays.
        if (!line || line->numVerts() == 0)
            return {};
        KQTSaveData data;
        line->getsavestr(data);
        data.data2strarr(items);
        layer = line->layer();
        layerId = line->layerId();
        space = line->ownerId();
        line->getPointAt(0, origin);
        line->GetEnts(polylines);
        line->GetEnts(arcs);
    }
    cad::Database* db = lineId.database();
    // The pieces are drawn on the line's layer: they take the current layer when appended.
    const cad::ObjectId currentLayer = db->clayer();
    db->setClayer(layerId);
    // The empty braces are the block-reference and text lists; a connection line gives only
    // polylines and arcs.
    const cad::ObjectId block = MakeAnonymousBlock(origin, {}, polylines, {}, arcs);
    // The current layer is put back whether or not the block was made.
    db->setClayer(currentLayer);
    if (block.isNull())
        return {};
    const cad::ObjectId reference = appendTo(space, new cad::BlockReference(origin, block), layer);
    // Checks run in order (reference appended, extended data copied, mark written); any failure
    // erases the reference and the block, and the line is untouched because it is erased only
    // further down.
    if (reference.isNull() || CXData::CopyXData(lineId, reference) != cad::Status::Ok ||
        CXData::SetXData(reference, kConnectionLineMark, items) != cad::Status::Ok) {
        // A mark is never written in part: the line is saved as itself.
        if (!reference.isNull())
            eraseObject(reference);
        eraseUnusedAnonymousBlock(block);
        return {};
    }
    // The line goes only once its marked reference is complete.
    eraseObject(lineId);
    return reference;
}

cad::ObjectId RestoreConnectionLine(cad::ObjectId referenceId) {
    std::string layer;
    cad::ObjectId space, block;
    geom::Point3d position;
    {
        cad::ObjectPtr<cad::BlockReference> reference(referenceId, cad::OpenMode::ForRead);
        if (!reference)
            return {};
        layer = reference->layer();
        space = reference->ownerId();
        block = reference->blockTableRecord();
        position = reference->position();
    }
    cad::StringArray items;
    // A reference without the mark is not a swapped line and stays.
    if (!CXData::GetXData(referenceId, kConnectionLineMark, items))
        return {};
    KQTSaveData data;
    data.strarr2data(items);
    auto* line = new KQGPLine;
    // The reference's position is passed in, so a reference moved after the swap moves the
    // restored line with it.
    if (!line->setsavestr(data, position)) {
        delete line;
        return {};
    }
    const cad::ObjectId lineId = appendTo(space, line, layer);
    if (lineId.isNull())
        return {};
    // The mark is removed before the copy, so the restored line carries only the reference's other
    // extended data.
    CXData::DelXData(referenceId, kConnectionLineMark);
    CXData::CopyXData(referenceId, lineId);
    eraseObject(referenceId);
    // The block is checked after the reference is erased.
    eraseUnusedAnonymousBlock(block);
    return lineId;
}

} // namespace pardel
