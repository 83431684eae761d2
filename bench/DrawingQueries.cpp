/*
 * Reads a loaded drawing in four ways for the benchmark. collectModelSpace makes one pass over
 * model space and fills a Collected with three things: block references with their block's name
 * and insertion point, the bounds of closed polylines on the frame layer, and the vertex lists of
 * polylines on the tray layer. selectFilteredReferences and selectCrossing go through the host's
 * selection sets, and lengthOfSelection reads each set's length and then frees it. scanCrossing
 * counts the same crossing by opening every model-space entity and testing its extents.
 */
#include "DrawingQueries.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "geom/Extents3d.h"
#include "hostapp/selection/SelectionSets.h"

#include <unordered_map>

namespace bench {

using namespace cad;

namespace {

// The set's length, and the set freed again; 0 when the selection found nothing.
std::int64_t lengthOfSelection(int status, SelectionSetName set) {
    // A failed selection leaves no set to free, so only a normal status reaches the length and
    // free calls.
    if (status != RTNORM)
        return 0;
    std::int32_t length = 0;
    SelectionSets::instance().length(set, length);
    SelectionSets::instance().free(set);
    return length;
}

} // namespace

Collected collectModelSpace(Database& db) {
    Collected collected;
    std::vector<ObjectId> ids;
    {
        // The ids are copied out inside this scope, so model space is closed again before any
        // entity is opened.
        ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
        if (space)
            ids = space->entityIds();
    }
    std::unordered_map<ObjectId, std::string> blockNames;
    for (ObjectId id : ids) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (const auto* reference = rxCast<BlockReference>(entity.get())) {
            // Block names are cached by block record id, so each block record is opened once
            // however many references use it. A record that cannot be opened is cached with an
            // empty name.
            auto name = blockNames.find(reference->blockTableRecord());
            if (name == blockNames.end()) {
                ObjectPtr<BlockTableRecord> block(reference->blockTableRecord(), OpenMode::ForRead);
                name = blockNames.emplace(reference->blockTableRecord(), block ? block->getName() : "").first;
            }
            collected.references.push_back(
                {name->second, {reference->position().x, reference->position().y}});
        } else if (const auto* polyline = rxCast<Polyline>(entity.get())) {
            const std::string layer = polyline->layer();
            const bool frame = layer == kFrameLayer && polyline->isClosed();
            if (!frame && layer != kTrayLayer)
                continue;
            std::vector<PlanPoint> vertices;
            for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
                geom::Point3d point;
                polyline->getPointAt(i, point);
                vertices.push_back({point.x, point.y});
            }
            // Tray vertex lists are kept even when empty. A frame needs at least one vertex
            // because boundsOf reads the first.
            if (!frame)
                collected.trays.push_back(std::move(vertices));
            else if (!vertices.empty())
                collected.frames.push_back(boundsOf(vertices));
        }
    }
    return collected;
}

std::int64_t selectFilteredReferences() {
    // DXF group code 0 is the entity type and 2 is the block name, so this keeps INSERTs whose
    // block name matches the pattern.
    const ResBufPtr filter(buildRbChain({{0, std::string("INSERT")}, {2, std::string("EQ1*")}}));
    SelectionSetName set = 0;
    const int status = SelectionSets::instance().select("X", filter.get(), set);
    return lengthOfSelection(status, set);
}

std::int64_t selectCrossing(const Rect& frame) {
    SelectionSetName set = 0;
    const int status = SelectionSets::instance().select(
        "C", {{frame.minX, frame.minY, 0}, {frame.maxX, frame.maxY, 0}}, nullptr, set);
    return lengthOfSelection(status, set);
}

std::int64_t scanCrossing(Database& db, const Rect& frame) {
    // The window spans the whole z range, so only the plan rectangle decides.
    const geom::Extents3d window{{frame.minX, frame.minY, -geom::Extents3d::kHuge},
                                 {frame.maxX, frame.maxY, geom::Extents3d::kHuge}};
    std::vector<ObjectId> ids;
    {
        ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
        if (space)
            ids = space->entityIds();
    }
    std::int64_t found = 0;
    for (ObjectId id : ids) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        geom::Extents3d extents;
        // An entity that cannot be opened, or whose extents cannot be computed, is not counted.
        if (entity && entity->getGeomExtents(extents) == Status::Ok && extents.intersects(window))
            ++found;
    }
    return found;
}

} // namespace bench
