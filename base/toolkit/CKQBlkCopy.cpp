// CKQBlk's copying of entities into block definitions, with the groups of the copied entities
// made again among the copies.

#include "toolkit/CKQBlk.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "toolkit/CKQTable.h"
#include "toolkit/CXData.h"
#include "toolkit/KQGroup.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

namespace {

// The pairs of the objects asked for that were cloned, in map order.
std::vector<cad::IdPair> primaryClones(const cad::IdMapping& map) {
    std::vector<cad::IdPair> clones;
    std::ranges::copy_if(map.pairs(), std::back_inserter(clones),
                         [](const cad::IdPair& pair) { return pair.isCloned && pair.isPrimary; });
    return clones;
}

// The distinct groups of the entities (each entity's first group), in the order first met.
cad::ObjectIdArray groupsOfSources(const cad::ObjectIdArray& entities) {
    cad::ObjectIdArray groups;
    for (ObjectId entity : entities) {
        const ObjectId group = KQGroup::GetGroupId(entity);
        if (!group.isNull() && std::ranges::find(groups, group) == groups.end())
            groups.push_back(group);
    }
    return groups;
}

// What the copy of a group takes over from it.
struct GroupCopy {
    std::string name;
    cad::ObjectIdArray members; // clones of the group's members, in map order
    std::vector<std::string> apps;
    cad::ResBufPtr xdata;
};

// Read, and closed again, before the copy is entered: within one drawing the copy takes over the
// dictionary entry of the group's name, which erases the group itself, and that needs it closed.
std::optional<GroupCopy> readGroup(ObjectId group, const std::vector<cad::IdPair>& clones) {
    ObjectPtr<cad::Group> source(group, OpenMode::ForRead);
    if (!source)
        return std::nullopt;
    GroupCopy copy{source->name(), {}, source->xDataApplications(), cad::ResBufPtr(source->xData())};
    for (const cad::IdPair& pair : clones)
        if (source->has(pair.key))
            copy.members.push_back(pair.value);
    return copy;
}

// Enters the copy under the group's name with its members and all its extended data. The
// applications are registered in the target drawing first: data of an application the drawing does
// not know would be refused there.
void enterGroupCopy(cad::Dictionary& groups, const GroupCopy& copy) {
    auto group = std::make_unique<cad::Group>();
    ObjectId id;
    if (groups.setAt(copy.name, group.get(), id) != cad::Status::Ok)
        return;
    cad::Group* added = group.release();
    for (ObjectId member : copy.members)
        added->append(member);
    if (copy.xdata) {
        for (const std::string& app : copy.apps)
            CXData::RegApp(app, added->database());
        added->setXData(copy.xdata.get());
    }
    added->close();
}

// Finds the named definition of the drawing, adding an empty one when the table does not have it.
ObjectId findOrAddDefinition(const char* name, cad::Database* db) {
    ObjectId record;
    if (CKQTable::nameToSymbolId(cad::BlockTableRecord::desc(), name, record, db) != cad::Status::KeyNotFound)
        return record;
    ObjectPtr<cad::BlockTable> table(db->blockTableId(), OpenMode::ForWrite);
    if (!table)
        return {};
    auto definition = std::make_unique<cad::BlockTableRecord>();
    if (definition->setName(name) != cad::Status::Ok ||
        table->add(definition.get(), record) != cad::Status::Ok)
        return {};
    definition.release()->close();
    return record;
}

} // namespace

cad::ObjectIdArray CKQBlk::CopyEnt(cad::ObjectIdArray entities, ObjectId owner) {
    if (auto firstNull = std::ranges::find(entities, ObjectId()); firstNull != entities.end())
        entities.erase(firstNull);
    cad::ObjectIdArray result;
    cad::Database* target = owner.database();
    if (entities.empty() || !target)
        return result;
    cad::IdMapping map;
    if (entities.front().database() == target)
        cad::Database::deepCloneObjects(entities, owner, map);
    else
        cad::Database::wblockCloneObjects(entities, owner, map, cad::DuplicateRecordCloning::Ignore);
    const std::vector<cad::IdPair> clones = primaryClones(map);
    for (const cad::IdPair& pair : clones) {
        ObjectPtr<cad::Entity> clone(pair.value, OpenMode::ForRead);
        if (clone)
            result.push_back(pair.value);
    }

    const cad::ObjectIdArray groups = groupsOfSources(entities);
    ObjectPtr<cad::Dictionary> dictionary(cad::groupDictionaryId(*target), OpenMode::ForWrite);
    if (!dictionary)
        return result;
    for (ObjectId group : groups)
        if (std::optional<GroupCopy> copy = readGroup(group, clones))
            enterGroupCopy(*dictionary, *copy);
    return result;
}

cad::ObjectIdArray CKQBlk::CopyEnt(cad::ObjectIdArray entities, const char* name, cad::Database* db) {
    if (!name || !*name || entities.empty() || !db)
        return {};
    const ObjectId owner = findOrAddDefinition(name, db);
    return owner.isValid() ? CopyEnt(std::move(entities), owner) : cad::ObjectIdArray();
}

ObjectId CKQBlk::CopyEnt(ObjectId entity, ObjectId owner) {
    const cad::ObjectIdArray clones = CopyEnt(cad::ObjectIdArray{entity}, owner);
    return clones.empty() ? ObjectId() : clones.front();
}

ObjectId CKQBlk::CopyEnt(ObjectId entity, const char* name, cad::Database* db) {
    if (!name || !*name || entity.isNull() || !db)
        return {};
    const ObjectId owner = findOrAddDefinition(name, db);
    return owner.isValid() ? CopyEnt(entity, owner) : ObjectId();
}
