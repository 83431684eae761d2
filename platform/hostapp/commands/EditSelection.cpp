/*
 * Helpers the editing commands share, in three stages: gathering the entities (the pick-first set,
 * else an interactive selection copied out and freed), converting points between user and world
 * coordinates, and changing entities one at a time while each is open for write. transformEach and
 * cloneEach build their TransformedTogether and ColumnTextTransforms helpers over the whole set
 * before any entity is opened for write. Both then change each entity through transformOrReport.
 */
#include "hostapp/commands/EditSelection.h"

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/commands/ColumnTextTransforms.h"
#include "hostapp/commands/TransformedTogether.h"
#include "hostapp/commands/UntransformedEntities.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/selection/SelectionSets.h"

#include <algorithm>

namespace cad {

ObjectIdArray selectObjectsToEdit() {
    SelectionSets& sets = SelectionSets::instance();
    ObjectIdArray picked = sets.pickFirst();
    if (!picked.empty()) {
        sets.setPickFirst({});
        return picked;
    }
    SelectionSetName set = 0;
    if (sets.select("", nullptr, set) != RTNORM)
        return {};
    std::int32_t length = 0;
    // A failing length call leaves `length` at 0, giving an empty result; a member that cannot be
    // read is skipped, so the array can be shorter than the set.
    sets.length(set, length);
    for (std::int32_t i = 0; i < length; ++i) {
        ObjectId id;
        if (sets.member(set, i, id) == RTNORM)
            picked.push_back(id);
    }
    sets.free(set);
    return picked;
}

geom::Point3d toWorld(const geom::Point3d& user) {
    geom::Point3d world = user;
    translateCoords(user, kUserCoords, kWorldCoords, false, world);
    return world;
}

geom::Point3d toUser(const geom::Point3d& world) {
    geom::Point3d user = world;
    translateCoords(world, kWorldCoords, kUserCoords, false, user);
    return user;
}

geom::Vector3d toWorldDisplacement(const geom::Vector3d& user) {
    geom::Point3d world;
    // `true` makes the translation treat the value as a displacement; the result is read back as a
    // vector from the origin.
    translateCoords(geom::Point3d{user.x, user.y, user.z}, kUserCoords, kWorldCoords, true, world);
    return world - geom::Point3d();
}

geom::Vector3d ucsZAxis() {
    return DocumentViews::instance().currentUcs().zAxis();
}

int askWorldPoint(std::string_view prompt, geom::Point3d& world, const geom::Point3d* base) {
    Editor& editor = Editor::instance();
    geom::Point3d user;
    const int status = base ? editor.getPoint(*base, prompt, user) : editor.getPoint(prompt, user);
    if (status == RTNORM)
        world = toWorld(user);
    return status;
}

int editEach(const ObjectIdArray& entities, const std::function<Status(Entity&)>& change) {
    int changed = 0;
    for (ObjectId id : entities) {
        ObjectPtr<Entity> entity(id, OpenMode::ForWrite);
        // Only an Ok status counts: an entity that does not open, or refuses the change, adds
        // nothing to the result.
        if (entity && change(*entity) == Status::Ok)
            ++changed;
    }
    return changed;
}

int transformEach(const ObjectIdArray& entities, const geom::Matrix3d& xform, bool copies) {
    // Both helpers are built from the entities before editEach opens the first of them for write,
    // and live until the last has been transformed.
    const TransformedTogether together(entities, copies);
    const ColumnTextTransforms transforms(entities, xform);
    return editEach(entities, [&transforms](Entity& entity) {
        return transformOrReport(entity, transforms.of(entity.objectId()));
    });
}

int cloneEach(const ObjectIdArray& entities, const geom::Matrix3d& xform) {
    // The entities to copy grouped by the block that owns them, in the order selected; those that
    // cannot be changed (on a locked layer) are left alone, as their copies could not be moved.
    std::vector<std::pair<ObjectId, ObjectIdArray>> byBlock;
    for (ObjectId id : entities) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (!entity || Database::writeRefusal(entity.get()) != Status::Ok)
            continue;
        const ObjectId block = entity->blockId();
        // A linear search keeps the groups in first-seen order: A in model space, B in paper
        // space, C in model space give model:[A, C] then paper:[B].
        auto group = std::ranges::find(byBlock, block, &std::pair<ObjectId, ObjectIdArray>::first);
        if (group == byBlock.end())
            group = byBlock.insert(byBlock.end(), {block, {}});
        group->second.push_back(id);
    }
    // Each clone with its original, which a clone that cannot be moved is named by.
    std::vector<IdPair> pairs;
    for (const auto& [block, ids] : byBlock) {
        IdMapping map(DeepCloneType::Copy);
        // A block whose clone fails gives no copies; the other blocks still do.
        if (Database::deepCloneObjects(ids, block, map) != Status::Ok)
            continue;
        // Only primary, cloned pairs are kept, so objects cloned along with an entity are not
        // transformed on their own.
        for (const IdPair& pair : map.pairs())
            if (pair.isPrimary && pair.isCloned)
                pairs.push_back(pair);
    }
    ObjectIdArray clones;
    for (const IdPair& pair : pairs)
        clones.push_back(pair.value);
    // These are built over the clones' ids, not the originals', so of() finds each clone.
    const TransformedTogether together(clones, true);
    const ColumnTextTransforms transforms(clones, xform);
    int copied = 0;
    for (const IdPair& pair : pairs) {
        ObjectPtr<Entity> clone(pair.value, OpenMode::ForWrite);
        if (!clone)
            continue;
        // The original's id is passed so that a refused clone is reported under its original.
        if (transformOrReport(*clone, transforms.of(pair.value), pair.key) == Status::Ok)
            ++copied;
        else
            clone->erase();
    }
    return copied;
}

} // namespace cad
