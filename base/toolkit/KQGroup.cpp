/*
 * Works on the drawing's groups, opening each group or entity by id only inside the function that
 * needs it. CreateGroup registers a new group in the group dictionary before filling it. The
 * delete functions erase the entities first and the group after. DelEntsWithTheirGroups collects
 * every affected group before any entity is erased.
 */
#include "toolkit/KQGroup.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"

#include <algorithm>
#include <memory>

namespace {

using cad::Group;
using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

// Opens, erases and closes; an object that does not open is passed over.
void eraseObject(ObjectId id) {
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForWrite);
    if (object)
        object->erase();
}

} // namespace

ObjectId KQGroup::CreateGroup(cad::ObjectIdArray& ids, const std::string& name) {
    // Only the first null id is removed; any later null stays in ids and reaches append.
    auto firstNull = std::find(ids.begin(), ids.end(), ObjectId());
    if (firstNull != ids.end())
        ids.erase(firstNull);
    if (ids.empty() || !ids.front().database())
        return {};
    ObjectPtr<cad::Dictionary> groups(cad::groupDictionaryId(*ids.front().database()), OpenMode::ForWrite);
    if (!groups)
        return {};
    auto group = std::make_unique<Group>();
    ObjectId id;
    // The group goes into the dictionary before any entity is appended; when that fails the
    // unique_ptr still owns it and deletes it.
    if (cad::addGroup(*groups, name.empty() ? cad::kAnonymousGroupName : name, group.get(), id) !=
        cad::Status::Ok)
        return {};
    // Ids the group refuses (no entity, erased, another drawing, twice) are left out.
    for (ObjectId entity : ids)
        group->append(entity);
    group.release()->close();
    return id;
}

int KQGroup::AddEntToGroup(ObjectId group, ObjectId ent) {
    ObjectPtr<Group> open(group, OpenMode::ForWrite);
    if (!open)
        return 0;
    open->append(ent);
    return 1;
}

int KQGroup::RemoveEntFromGroup(ObjectId group, ObjectId ent) {
    ObjectPtr<Group> open(group, OpenMode::ForWrite);
    if (!open)
        return 0;
    open->remove(ent);
    return 1;
}

cad::ObjectIdArray KQGroup::GetGroupAllEnt(ObjectId group) {
    ObjectPtr<Group> open(group, OpenMode::ForRead);
    return open ? open->allEntityIds() : cad::ObjectIdArray();
}

ObjectId KQGroup::GetGroupId(ObjectId ent) {
    ObjectPtr<cad::DbObject> entity(ent, OpenMode::ForRead);
    if (!entity)
        return {};
    // A group sits on each of its entities as a persistent reactor, so the entity's groups are
    // among its reactors; the first reactor that opens as a Group is taken and others are skipped.
    for (ObjectId reactor : entity->persistentReactors()) {
        ObjectPtr<Group> group(reactor, OpenMode::ForRead);
        if (group)
            return reactor;
    }
    return {};
}

std::string KQGroup::GetGroupName(ObjectId group) {
    ObjectPtr<Group> open(group, OpenMode::ForRead);
    return open ? open->name() : std::string();
}

void KQGroup::DelGroup(ObjectId group) {
    for (ObjectId entity : GetGroupAllEnt(group))
        eraseObject(entity);
    // Only a group is erased here: an id of anything else names nothing to delete.
    ObjectPtr<Group> open(group, OpenMode::ForWrite);
    if (open)
        open->erase();
}

void KQGroup::DelGroupEx(ObjectId ent) {
    // For an entity in no group, DelGroup gets the null id and finds no entities to erase, and the
    // entity is still erased below.
    DelGroup(GetGroupId(ent));
    if (ent.isValid())
        eraseObject(ent);
}

void KQGroup::DelEntsWithTheirGroups(const cad::ObjectIdArray& ents, ObjectId kept) {
    // The groups are found before the erasing: an erased entity does not open.
    cad::ObjectIdArray groups = cad::groupsOf(kept);
    for (ObjectId entity : ents) {
        for (ObjectId group : cad::groupsOf(entity))
            if (std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
        eraseObject(entity);
    }
    // Example: with kept null the array is empty, so only anonymous groups left with no entities
    // are erased; with kept set, a group holding just kept goes too.
    const cad::ObjectIdArray onlyKept = kept.isNull() ? cad::ObjectIdArray() : cad::ObjectIdArray{kept};
    for (ObjectId id : groups) {
        ObjectPtr<Group> group(id, OpenMode::ForWrite);
        // allEntityIds leaves erased entities out, so a group whose other entities were all erased
        // above compares equal.
        if (group && group->isAnonymous() && group->allEntityIds() == onlyKept)
            group->erase();
    }
}
