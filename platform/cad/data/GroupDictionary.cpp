#include "cad/data/GroupDictionary.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"

#include <algorithm>

namespace cad {

namespace {

bool asksForAnonymous(const std::string& name) {
    CaseInsensitiveLess less;
    return !less(name, kAnonymousGroupName) && !less(kAnonymousGroupName, name);
}

std::string firstFreeAnonymousName(const Dictionary& groups) {
    for (int n = 1;; ++n) {
        std::string candidate = kAnonymousGroupName + std::to_string(n);
        if (!groups.has(candidate))
            return candidate;
    }
}

} // namespace

ObjectId groupDictionaryId(const Database& db) {
    ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForRead);
    ObjectId id;
    if (named)
        named->getAt(kGroupDictionary, id);
    return id;
}

Status addGroup(Dictionary& groups, const std::string& name, Group* group, ObjectId& id) {
    if (!group)
        return Status::NullObjectPointer;
    const bool anonymous = asksForAnonymous(name);
    const std::string key = anonymous ? firstFreeAnonymousName(groups) : name;
    if (!anonymous && groups.has(key))
        return Status::DuplicateKey;
    if (Status status = groups.setAt(key, group, id); status != Status::Ok)
        return status;
    group->m_anonymous = anonymous;
    // Members appended before the group was in the drawing are followed now.
    for (ObjectId entity : group->m_entities)
        group->follow(entity, true);
    return Status::Ok;
}

std::vector<ObjectId> groupsOf(ObjectId entity) {
    std::vector<ObjectId> found;
    // Read in place: the caller may hold the entity open.
    const DbObject* member = objectIn(entity);
    if (!member)
        return found;
    // The entity's persistent reactors, in the order they were added: the groups in the order they
    // took it.
    for (ObjectId reactor : member->persistentReactors()) {
        ObjectPtr<Group> group(reactor, OpenMode::ForRead);
        if (group && group->has(entity))
            found.push_back(reactor);
    }
    return found;
}

} // namespace cad
