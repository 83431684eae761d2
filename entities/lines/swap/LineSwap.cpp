/*
 * Swaps trays, broadcast lines, leaders and connection lines for marked references of anonymous
 * blocks, and back. A display overload per class fills a Display with the first point and drawn
 * pieces. SwapOutLine reads the save data and the display under one open, makes the block, dresses
 * the reference for its class, writes the extended data and the class's mark, then erases the
 * entity. RestoreLine makes the entity first, takes layer, space, block and position from the
 * reference, refills the entity from the mark, appends it, then erases the reference and the
 * unused block.
 */
#include "entities/lines/swap/LineSwap.h"

#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/swap/MakeAnonymousBlock.h"
#include "entities/lines/swap/SwapSupport.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/pasline/FCPASLine.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Text.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTSaveData.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace pardel {

namespace {

// What a swap needs of one entity: its first point and display entities.
struct Display {
    geom::Point3d origin;
    std::vector<cad::BlockReference*> blocks;
    std::vector<cad::Polyline*> polylines;
    std::vector<cad::Text*> texts;
    std::vector<cad::Arc*> arcs;
};

geom::Point3d firstVertex(const cad::Polyline& line) {
    geom::Point3d point;
    line.getPointAt(0, point);
    return point;
}

void display(const FCQJLine& tray, Display& out) {
    out.origin = tray.startPoint();
    tray.GetEnts(out.blocks, out.polylines, out.texts);
}

void display(const FCPASLine& line, Display& out) {
    out.origin = firstVertex(line);
    line.GetEnts(out.blocks, out.polylines, out.texts);
    // A broadcast line's pieces and texts go on its layer; its symbols keep theirs.
    for (cad::Polyline* piece : out.polylines)
        piece->setLayer(line.layerId());
    for (cad::Text* text : out.texts)
        text->setLayer(line.layerId());
}

void display(const FNCLeader& leader, Display& out) {
    out.origin = leader.data().firstPoint;
    leader.GetEnts(out.blocks, out.polylines, out.texts);
}

void display(const KQGPLine& line, Display& out) {
    out.origin = firstVertex(line);
    line.GetEnts(out.polylines);
    line.GetEnts(out.arcs);
}

// Every class but the broadcast line draws its pieces on its own layer by making it current.
template <class T> constexpr bool kDrawnOnCurrentLayer = !std::is_same_v<T, FCPASLine>;

// if constexpr chooses at compile time: trays get colour index 0, leaders copy their look onto the
// reference, and the rest keep their layer colour.
template <class T> void dressReference(const T& entity, cad::BlockReference& reference) {
    if constexpr (std::is_same_v<T, FCQJLine>)
        reference.setColorIndex(0);
    else if constexpr (std::is_same_v<T, FNCLeader>)
        copyLook(entity, reference);
    else
        (void)entity, (void)reference; // colour by layer
}

} // namespace

template <class T> cad::ObjectId SwapOutLine(cad::ObjectId entityId) {
    const char* mark = T::family.swap.mark;
    cad::StringArray items;
    std::string layer;
    cad::ObjectId space, layerId;
    Display shown;
    {
        cad::ObjectPtr<T> entity(entityId, cad::OpenMode::ForRead);
        if (!entity)
            return {};
        KQTSaveData data;
        entity->getsavestr(data);
        data.data2strarr(items);
        layer = entity->layer();
        layerId = entity->layerId();
        space = entity->ownerId();
        display(*entity, shown);
    }
    cad::Database* db = entityId.database();
    const cad::ObjectId currentLayer = db->clayer();
    // For the broadcast line the current layer is not switched: its display overload has already
    // put pieces and texts on its layer, and its symbols keep their own.
    if (kDrawnOnCurrentLayer<T>)
        db->setClayer(layerId);
    const cad::ObjectId block =
        MakeAnonymousBlock(shown.origin, shown.blocks, shown.polylines, shown.texts, shown.arcs);
    // Put back unconditionally, even when the block was not made.
    db->setClayer(currentLayer);
    if (block.isNull())
        return {};
    auto* made = new cad::BlockReference(shown.origin, block);
    {
        // Reopened because the first open has closed; if the entity no longer opens, the reference
        // is appended without dressing.
        cad::ObjectPtr<T> entity(entityId, cad::OpenMode::ForRead);
        if (entity)
            dressReference(*entity, *made);
    }
    const cad::ObjectId reference = appendTo(space, made, layer);
    // Any failure erases the reference and the block; the entity stays, because it is erased only
    // below.
    if (reference.isNull() || CXData::CopyXData(entityId, reference) != cad::Status::Ok ||
        CXData::SetXData(reference, mark, items) != cad::Status::Ok) {
        // A mark is never written in part: the entity is saved as itself.
        if (!reference.isNull())
            KQT::DelObj(reference);
        eraseUnusedAnonymousBlock(block);
        return {};
    }
    KQT::DelObj(entityId);
    return reference;
}

template <class T> cad::ObjectId RestoreLine(cad::ObjectId referenceId) {
    const char* mark = T::family.swap.mark;
    std::string layer;
    cad::ObjectId space, block;
    geom::Point3d position;
    // The entity is made before the reference is read, so every early return up to appendTo must
    // delete it; from there on, appendTo deletes it on failure.
    auto* entity = new T;
    {
        cad::ObjectPtr<cad::BlockReference> reference(referenceId, cad::OpenMode::ForRead);
        if (!reference) {
            delete entity;
            return {};
        }
        layer = reference->layer();
        space = reference->ownerId();
        block = reference->blockTableRecord();
        position = reference->position();
        // Leaders take their look back from the reference, the inverse of dressReference.
        if constexpr (std::is_same_v<T, FNCLeader>)
            copyLook(*reference, *entity);
    }
    cad::StringArray items;
    KQTSaveData data;
    if (!CXData::GetXData(referenceId, mark, items) ||
        (data.strarr2data(items), !entity->setsavestr(data, position))) {
        delete entity;
        return {};
    }
    const cad::ObjectId entityId = appendTo(space, entity, layer);
    if (entityId.isNull())
        return {};
    // The mark goes before the copy, so the new entity keeps only the other extended data.
    CXData::DelXData(referenceId, mark);
    CXData::CopyXData(referenceId, entityId);
    KQT::DelObj(referenceId);
    eraseUnusedAnonymousBlock(block);
    return entityId;
}

// The templates are defined in this file, so these explicit instantiations are what give other
// files the four classes' versions.
template cad::ObjectId SwapOutLine<FCQJLine>(cad::ObjectId);
template cad::ObjectId SwapOutLine<FCPASLine>(cad::ObjectId);
template cad::ObjectId SwapOutLine<FNCLeader>(cad::ObjectId);
template cad::ObjectId SwapOutLine<KQGPLine>(cad::ObjectId);
template cad::ObjectId RestoreLine<FCQJLine>(cad::ObjectId);
template cad::ObjectId RestoreLine<FCPASLine>(cad::ObjectId);
template cad::ObjectId RestoreLine<FNCLeader>(cad::ObjectId);
template cad::ObjectId RestoreLine<KQGPLine>(cad::ObjectId);

} // namespace pardel
