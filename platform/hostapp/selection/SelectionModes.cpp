/*
 * Finds the entities of each selection mode in a drawing and applies the filter to them. The whole
 * drawing is read space by space, opening each id through passesFilter. Windows, crossings and
 * fences turn their user-coordinate points into world plan points, bound them with a box, and let
 * the picking visitor offer the pickable entities near that box to a region test. The interactive
 * loop reads answers from the editor, turns each into a pick by point or handle or a two-corner
 * window, and merges the results into the caller's array without repeats.
 */
#include "hostapp/selection/SelectionModes.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/editor/TypedAnswer.h"
#include "hostapp/selection/RegionTest.h"
#include "os/AsciiCase.h"
#include "shared/Blanks.h"
#include "shared/CommandLine.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace cad {

namespace {

// User to world, then z is dropped, so every region test works in world plan whatever the user
// coordinate system.
geom::Point2d planOf(const geom::Point3d& user) {
    geom::Point3d world;
    translateCoords(user, kUserCoords, kWorldCoords, false, world);
    return world.convert2d();
}

void appendSpace(ObjectId space, const SelectionFilter& filter, ObjectIdArray& found) {
    // Erased entities are in the list too; they do not open, so the filter never sees them.
    std::vector<ObjectId> ids;
    // A space block that does not open leaves the list empty, so that space adds nothing.
    if (ObjectPtr<BlockTableRecord> block(space, OpenMode::ForRead); block)
        ids = block->allEntityIds();
    for (ObjectId id : ids)
        if (passesFilter(id, filter))
            found.push_back(id);
}

// One corner of an interactive window; RTNORM with the point, else the prompt's result.
int askCorner(std::string_view prompt, geom::Point3d& corner) {
    Editor& editor = Editor::instance();
    editor.initGet(InputFlag::NoNull);
    return editor.getPoint(prompt, corner);
}

// The entities one answer of an interactive selection finds; nothing for an answer that is no item.
std::optional<ObjectIdArray> itemOf(Database& db, std::string_view text, const SelectionFilter& filter,
                                    int& status) {
    ObjectId picked;
    // Tried in order: a typed point picks at its world position, a typed handle picks by handle,
    // "W" or "C" asks for a window; any other text is no item.
    if (const std::optional<geom::Point3d> point = readTypedPoint(text)) {
        geom::Point3d world;
        translateCoords(*point, kUserCoords, kWorldCoords, false, world);
        picked = pickEntityAt(db, world);
    } else if (const std::optional<Handle> handle = readTypedHandle(text)) {
        picked = pickableEntityOf(db, *handle);
    } else if (os::equalsIgnoringCase(text, "W") || os::equalsIgnoringCase(text, "C")) {
        geom::Point3d first, second;
        // The second corner is asked only when the first was given; a failure at either returns an
        // empty item with that status, which the caller returns at once.
        status = askCorner("\nSpecify first corner: ", first);
        if (status == RTNORM)
            status = askCorner("\nSpecify opposite corner: ", second);
        if (status != RTNORM)
            return ObjectIdArray{};
        return entitiesInRegion(db, windowRegion(first, second), os::equalsIgnoringCase(text, "C"), filter);
    } else {
        return std::nullopt;
    }
    // A miss or a refused entity is still a valid answer: an empty item, reported as "0 found".
    if (picked.isNull() || !passesFilter(picked, filter))
        return ObjectIdArray{};
    return ObjectIdArray{picked};
}

} // namespace

bool passesFilter(ObjectId id, const SelectionFilter& filter) {
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    return entity && filter.accepts(*entity);
}

// Model space first, then paper space, so model-space entities come first.
ObjectIdArray entitiesOfDrawing(Database& db, const SelectionFilter& filter) {
    ObjectIdArray found;
    appendSpace(db.modelSpaceId(), filter, found);
    appendSpace(db.paperSpaceId(), filter, found);
    return found;
}

PlanPolygon windowRegion(const geom::Point3d& corner1, const geom::Point3d& corner2) {
    // The other two rectangle corners mix the coordinates in the user system and take the first
    // corner's z; corners (0,0) and (4,3) give (0,0), (4,0), (4,3), (0,3) before conversion to
    // plan.
    return {planOf(corner1), planOf({corner2.x, corner1.y, corner1.z}), planOf(corner2),
            planOf({corner1.x, corner2.y, corner1.z})};
}

PlanPolygon polygonRegion(const Point3dArray& corners) {
    PlanPolygon region;
    for (const geom::Point3d& corner : corners)
        region.push_back(planOf(corner));
    return region;
}

namespace {

// The pickable entities near the points' box that `caught` takes and the filter accepts.
ObjectIdArray entitiesCaught(Database& db, const PlanPolygon& points, const SelectionFilter& filter,
                             const std::function<bool(const PlanOutline&)>& caught) {
    ObjectIdArray found;
    // No points give no box, so nothing is found.
    if (points.empty())
        return found;
    // Bounding box of the points; (1,5) and (3,2) give min (1,2) and max (3,5).
    geom::Point2d min = points.front();
    geom::Point2d max = points.front();
    for (const geom::Point2d& point : points) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    // The filter goes to the visitor as its own predicate; `caught` decides on each offered
    // entity's outline.
    visitPickableEntitiesNear(
        db, min, max,
        [&](const Entity& entity, const PlanOutline& outline) {
            if (caught(outline))
                found.push_back(entity.objectId());
        },
        [&](const Entity& entity) { return filter.accepts(entity); });
    return found;
}

} // namespace

ObjectIdArray entitiesInRegion(Database& db, const PlanPolygon& region, bool crossing,
                               const SelectionFilter& filter) {
    return entitiesCaught(db, region, filter, [&](const PlanOutline& outline) {
        return crossing ? outlineCrosses(outline, region) : outlineInside(outline, region);
    });
}

ObjectIdArray entitiesOnFence(Database& db, const PlanPolygon& fence, const SelectionFilter& filter) {
    return entitiesCaught(db, fence, filter,
                          [&](const PlanOutline& outline) { return outlineMeetsFence(outline, fence); });
}

ObjectId lastEntity(Database& db) {
    ObjectId last;
    // Each visited entity overwrites the last, so the result is the one visited last; no filter is
    // applied here.
    visitPickableEntities(db,
                          [&last](const Entity& entity, const PlanOutline&) { last = entity.objectId(); });
    return last;
}

int selectInteractively(Database& db, const SelectionFilter& filter, ObjectIdArray& found) {
    Editor& editor = Editor::instance();
    // Counts invalid answers in a row; any item, even an empty one, resets it.
    int invalid = 0;
    while (true) {
        const PromptAnswer answer = editor.ask("\nSelect objects: ");
        if (answer.cancelled)
            return RTCAN;
        const std::string_view text = shared::trimBlanks(answer.text);
        // An answer of only blanks ends the selection like Enter.
        if (text.empty())
            return RTNORM;
        int status = RTNORM;
        const std::optional<ObjectIdArray> item = itemOf(db, text, filter, status);
        if (status != RTNORM)
            return status;
        if (!item) {
            shared::CommandLine::instance().print("\n*Invalid selection*");
            if (++invalid == Editor::kMaxInvalidAnswers)
                return RTERROR;
            continue;
        }
        invalid = 0;
        // The linear search keeps the pick order and skips ids already found, also ones the caller
        // passed in.
        for (ObjectId id : *item)
            if (std::find(found.begin(), found.end(), id) == found.end())
                found.push_back(id);
        // The count is of the item, including entities that were already in the selection.
        shared::CommandLine::instance().print("\n" + std::to_string(item->size()) + " found");
    }
}

} // namespace cad
