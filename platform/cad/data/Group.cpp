#include "cad/data/Group.h"

#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/ObjectSlot.h"

#include <algorithm>
#include <cstdint>

namespace cad {

CAD_RX_DEFINE(Group, DbObject, "GROUP")

namespace {

// The layout of the fields below; a file from a later layout is kept as it is (a placeholder).
constexpr std::int16_t kFormat = 1;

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
    if (entity.isNull())
        return Status::NullObjectId;
    if (!rxCast<Entity>(objectOf(entity)))
        return Status::NotAnEntity;
    if (entity.isErased())
        return Status::WasErased;
    if (isDatabaseResident() && entity.database() != database())
        return Status::WrongDatabase;
    if (has(entity))
        return Status::DuplicateKey;
    m_entities.push_back(entity);
    return Status::Ok;
}

Status Group::remove(ObjectId entity) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    auto it = std::find(m_entities.begin(), m_entities.end(), entity);
    if (it == m_entities.end())
        return Status::KeyNotFound;
    m_entities.erase(it);
    return Status::Ok;
}

bool Group::has(ObjectId entity) const {
    return std::find(m_entities.begin(), m_entities.end(), entity) != m_entities.end();
}

std::vector<ObjectId> Group::allEntityIds() const {
    std::vector<ObjectId> ids;
    for (ObjectId id : m_entities)
        if (id.isValid() && !id.isErased())
            ids.push_back(id);
    return ids;
}

Status Group::dwgOutFields(DwgFiler& filer) const {
    DbObject::dwgOutFields(filer);
    filer.writeInt16(kFormat);
    filer.writeString(m_description);
    filer.writeBool(m_selectable);
    filer.writeBool(m_anonymous);
    // A file gets only the members that will be in it; copies keep every member.
    std::vector<ObjectId> kept;
    for (ObjectId id : m_entities)
        if (id.isValid() && (filer.filerType() != FilerType::File || !id.isErased()))
            kept.push_back(id);
    filer.writeUInt32(static_cast<std::uint32_t>(kept.size()));
    for (ObjectId id : kept)
        filer.writeId(id, IdKind::HardPointer);
    return filer.status();
}

Status Group::dwgInFields(DwgFiler& filer) {
    if (DbObject::dwgInFields(filer) != Status::Ok)
        return filer.status();
    std::int16_t format = 0;
    if (Status status = readFormatNumber(filer, kFormat, format); status != Status::Ok)
        return status;
    std::string description;
    bool selectable = true;
    bool anonymous = false;
    filer.readString(description);
    filer.readBool(selectable);
    filer.readBool(anonymous);
    std::uint32_t count = 0;
    filer.readUInt32(count);
    std::vector<ObjectId> entities;
    // The count comes from the file: stop at the first failed read rather than trust it.
    for (std::uint32_t i = 0; i < count && filer.status() == Status::Ok; ++i) {
        ObjectId id;
        if (filer.readId(id) == Status::Ok)
            entities.push_back(id);
    }
    if (filer.status() != Status::Ok)
        return filer.status();
    m_description = std::move(description);
    m_selectable = selectable;
    m_anonymous = anonymous;
    m_entities = std::move(entities);
    return Status::Ok;
}

bool Group::referencesHold() const {
    const auto isEntity = [](ObjectId id) { return rxCast<Entity>(objectIn(id)) != nullptr; };
    return DbObject::referencesHold() && std::all_of(m_entities.begin(), m_entities.end(), isEntity);
}

} // namespace cad
