// KQT's appends to model space and deep copies into it.

#include "toolkit/KQT.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/KQGroup.h"

#include <algorithm>
#include <memory>

namespace {

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::ObjectPtr;
using cad::OpenMode;

// A group of the given entities and the clones it is to hold.
struct GroupCopy {
    ObjectId source;
    ObjectIdArray clones;
};

// The groups that hold the given entities, distinct and in the order first met, each with the
// clones of the primary copies of its members. Collected before the group dictionary is opened for
// write, since finding an entity's group reads that dictionary.
std::vector<GroupCopy> groupsToCopy(const ObjectIdArray& ids, const cad::IdMapping& map) {
    std::vector<GroupCopy> groups;
    for (ObjectId id : ids) {
        const ObjectId group = KQGroup::GetGroupId(id);
        if (!group.isNull() &&
            std::ranges::none_of(groups, [group](const GroupCopy& g) { return g.source == group; }))
            groups.push_back({group, {}});
    }
    for (GroupCopy& group : groups)
        for (const cad::IdPair& pair : map.pairs())
            if (pair.isCloned && pair.isPrimary && KQGroup::GetGroupId(pair.key) == group.source)
                group.clones.push_back(pair.value);
    return groups;
}

// Each copy becomes an anonymous group: the source group keeps its name and members.
void copyGroups(const std::vector<GroupCopy>& groups, cad::Database& db) {
    ObjectPtr<cad::Dictionary> dictionary(cad::groupDictionaryId(db), OpenMode::ForWrite);
    if (!dictionary)
        return;
    for (const GroupCopy& group : groups) {
        ObjectPtr<cad::Group> source(group.source, OpenMode::ForRead);
        if (!source)
            continue;
        auto copy = std::make_unique<cad::Group>();
        ObjectId id;
        if (cad::addGroup(*dictionary, cad::kAnonymousGroupName, copy.get(), id) != cad::Status::Ok)
            continue;
        for (ObjectId clone : group.clones)
            copy->append(clone);
        cad::ResBufPtr data(source->xData());
        if (data)
            copy->setXData(data.get());
        copy.release()->close();
    }
}

} // namespace

ObjectId KQT::AddToModelSpace(cad::Entity* entity, cad::Database* db) {
    if (!db)
        return {};
    ObjectPtr<cad::BlockTableRecord> modelSpace(db->modelSpaceId(), OpenMode::ForWrite);
    ObjectId id;
    if (!modelSpace || modelSpace->appendEntity(entity, id) != cad::Status::Ok)
        return {};
    return id;
}

ObjectId KQT::AddToModelSpaceAndClonse(cad::Entity* entity, cad::Database* db) {
    const ObjectId id = AddToModelSpace(entity, db);
    if (!entity)
        return id;
    // An entity the drawing did not take belongs to nobody: closing cannot free it, so it is deleted.
    if (entity->isDatabaseResident())
        entity->close();
    else
        delete entity;
    return id;
}

ObjectIdArray KQT::CopyEnt(const ObjectIdArray& ids) {
    ObjectIdArray result;
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return result;
    cad::IdMapping map;
    if (cad::Database::deepCloneObjects(ids, db->modelSpaceId(), map) != cad::Status::Ok)
        return result;
    for (const cad::IdPair& pair : map.pairs())
        if (pair.isCloned && ObjectPtr<cad::Entity>(pair.value, OpenMode::ForRead))
            result.push_back(pair.value);
    copyGroups(groupsToCopy(ids, map), *db);
    return result;
}

ObjectId KQT::CopyEnt(ObjectId id) {
    const ObjectIdArray copies = CopyEnt(ObjectIdArray{id});
    return copies.empty() ? ObjectId() : copies.front();
}
