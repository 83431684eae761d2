/*
 * Group membership, naming and erase. A group keeps member ids in order. Once it is in a database
 * and not erased, it is also listed in each member's persistent reactors. append, remove and
 * subErase keep those reactor lists in step with m_entities, and addGroup in GroupDictionary.cpp
 * follows members that were appended earlier. The name is not stored; it is looked up from the
 * owning dictionary.
 */
#include "cad/data/Group.h"

#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/FieldVisitor.h"
#include "cad/ObjectSlot.h"

#include <algorithm>
#include <cstdint>

namespace cad {

CAD_RX_DEFINE(Group, DbObject, "GROUP")

namespace {

// The layout of the fields below; a file from a later layout is kept as it is (a placeholder).
constexpr std::int16_t kFormat = 1;

// An id with no slot gives nullptr, so the casts below treat it as no object.
const DbObject* objectOf(ObjectId id) {
    return id.slot() ? id.slot()->object.get() : nullptr;
}

} // namespace

std::string Group::name() const {
    // The dictionary may be open for write while its groups are asked their names (the group is
    // being added), so it is read in place rather than opened.
    const auto* dictionary = rxCast<Dictionary>(objectOf(ownerId()));
    std::string key;
    if (dictionary)
        dictionary->nameAt(objectId(), key);
    return key;
}

Status Group::setDescription(std::string text) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    m_description = std::move(text);
    return Status::Ok;
}

Status Group::setSelectable(bool selectable) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    m_selectable = selectable;
    return Status::Ok;
}

Status Group::append(ObjectId entity) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    // The order of the checks decides which status a bad id gets: a null id reports NullObjectId
    // before the entity test.
    if (entity.isNull())
        return Status::NullObjectId;
    if (!rxCast<Entity>(objectOf(entity)))
        return Status::NotAnEntity;
    if (entity.isErased())
        return Status::WasErased;
    // A group not yet in a database skips this check, so it can take an entity of any database.
    if (isDatabaseResident() && entity.database() != database())
        return Status::WrongDatabase;
    if (has(entity))
        return Status::DuplicateKey;
    m_entities.push_back(entity);
    // Does nothing until the group is database-resident; addGroup follows the members at that
    // point.
    follow(entity, true);
    return Status::Ok;
}

Status Group::remove(ObjectId entity) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    auto it = std::find(m_entities.begin(), m_entities.end(), entity);
    if (it == m_entities.end())
        return Status::KeyNotFound;
    m_entities.erase(it);
    // The member leaves the reactor list only after it is out of m_entities.
    follow(entity, false);
    return Status::Ok;
}

void Group::joinMembers() {
    for (ObjectId entity : m_entities)
        follow(entity, true);
}

void Group::follow(ObjectId entity, bool following) {
    // A group outside a database or an erased group is kept off the members' reactor lists.
    if (!isDatabaseResident() || isErased())
        return;
    if (DbObject* member = entity.slot() ? entity.slot()->object.get() : nullptr)
        member->changeReactorInPlace(objectId(), following);
}

// Calls changeReactorInPlace directly rather than follow, so follow's isErased test does not apply
// here; unerasing adds the group back to each member's reactors.
Status Group::subErase(bool erasing) {
    if (Status status = DbObject::subErase(erasing); status != Status::Ok)
        return status;
    for (ObjectId entity : m_entities)
        if (DbObject* member = entity.slot() ? entity.slot()->object.get() : nullptr)
            member->changeReactorInPlace(objectId(), !erasing);
    return Status::Ok;
}

bool Group::has(ObjectId entity) const {
    return std::find(m_entities.begin(), m_entities.end(), entity) != m_entities.end();
}

std::vector<ObjectId> Group::allEntityIds() const {
    std::vector<ObjectId> ids;
    // Invalid and erased ids stay in m_entities but are left out of this list.
    for (ObjectId id : m_entities)
        if (id.isValid() && !id.isErased())
            ids.push_back(id);
    return ids;
}

void Group::fields(FieldVisitor& visitor) {
    visitor.format(kFormat);
    visitor.subclass("AcDbGroup");
    visitor.text(300, m_description);
    visitor.flag(70, m_anonymous);
    visitor.flag(71, m_selectable);
    // Members are filed as hard pointers that must be entities.
    visitor.ids(dxf::kHardPointerId, m_entities, IdKind::HardPointer, Entity::desc());
}

} // namespace cad
