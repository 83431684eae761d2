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
    return Status::Ok;
}

std::vector<ObjectId> groupsOf(ObjectId entity) {
    std::vector<ObjectId> found;
    const Database* db = entity.database();
    if (!db || entity.isNull())
        return found;
    ObjectPtr<Dictionary> groups(groupDictionaryId(*db), OpenMode::ForRead);
    if (!groups)
        return found;
    for (const auto& [name, id] : groups->entries()) {
        ObjectPtr<Group> group(id, OpenMode::ForRead);
        if (group && group->has(entity))
            found.push_back(id);
    }
    // Dictionary order is name order; the host tells an entity's groups in the order they took
    // it, which for groups made with their entities is the order the groups were made.
    std::sort(found.begin(), found.end(), [](ObjectId a, ObjectId b) { return a.handle() < b.handle(); });
    return found;
}

} // namespace cad
