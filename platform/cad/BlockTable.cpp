#include "cad/BlockTable.h"

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/FieldVisitor.h"
#include "cad/ObjectSlot.h"
#include "os/AsciiCase.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace cad {

CAD_RX_DEFINE(BlockTableRecord, SymbolTableRecord, "BLOCK_RECORD")
CAD_RX_DEFINE(BlockTable, SymbolTable, "TABLE")

namespace {
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && os::equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}
} // namespace

std::string BlockTable::nameForNewRecord(const std::string& name) const {
    // "*U" (or "*u") asks for a new anonymous block: it gets the smallest number no live record's
    // name "*U<n>" takes (in any letter case), found in one pass over the records: a drawing that
    // makes many anonymous blocks (a save swapping entities for blocks) must not pay a name lookup
    // per number tried.
    if (name.size() != 2 || !startsWithNoCase(name, "*U"))
        return name;
    const std::vector<ObjectId> records = recordIds();
    // n records take at most n numbers, so one of 1 to n + 1 is free.
    std::vector<bool> taken(records.size() + 2, false);
    for (const ObjectId id : records) {
        const auto* record = rxCast<SymbolTableRecord>(objectIn(id));
        if (!record || !startsWithNoCase(record->getName(), "*U"))
            continue;
        const std::string_view digits = std::string_view(record->getName()).substr(2);
        std::size_t n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Only the form "*U" + std::to_string(n) names a number: no sign, no leading zero.
        if (error == std::errc{} && end == digits.data() + digits.size() && digits.front() != '0' &&
            n < taken.size())
            taken[n] = true;
    }
    std::size_t n = 1;
    while (taken[n])
        ++n;
    return "*U" + std::to_string(n);
}

bool BlockTableRecord::isAnonymous() const {
    return startsWithNoCase(getName(), "*U") || startsWithNoCase(getName(), "*D");
}

bool BlockTableRecord::isLayout() const {
    return startsWithNoCase(getName(), kModelSpace) || startsWithNoCase(getName(), kPaperSpace);
}

bool BlockTableRecord::hasAttributeDefinitions() const {
    const RxClass* attdef = ClassRegistry::instance().find("AttributeDefinition");
    return std::any_of(m_entities.begin(), m_entities.end(), [attdef](ObjectId id) {
        return !id.isErased() && id.slot()->object && id.slot()->object->isKindOf(attdef);
    });
}

Status BlockTableRecord::appendEntity(Entity* entity) {
    ObjectId id;
    return appendEntity(entity, id);
}

Status BlockTableRecord::prepareAppend(Entity* entity) {
    if (!entity)
        return Status::NullObjectPointer;
    if (!isWriteEnabled())
        return Status::NotOpenForWrite;
    if (entity->isDatabaseResident())
        return Status::AlreadyInDb;
    entity->setDatabaseDefaults(database());
    return Status::Ok;
}

Status BlockTableRecord::appendEntity(Entity* entity, ObjectId& id) {
    Status status = prepareAppend(entity);
    if (status == Status::Ok && (status = database()->addObject(entity, id, objectId())) == Status::Ok)
        m_entities.push_back(id);
    return status;
}

Status BlockTableRecord::appendEntityAt(Entity* entity, ObjectId id) {
    Status status = prepareAppend(entity);
    if (status == Status::Ok && (status = database()->addObjectAt(entity, id, objectId())) == Status::Ok)
        m_entities.push_back(id);
    return status;
}

std::vector<ObjectId> BlockTableRecord::entityIds(bool includeErased) const {
    std::vector<ObjectId> ids;
    for (ObjectId id : m_entities)
        if (includeErased || !id.isErased())
            ids.push_back(id);
    return ids;
}

void BlockTableRecord::fields(FieldVisitor& visitor) {
    SymbolTableRecord::fields(visitor);
    visitor.point(10, m_origin);
    visitor.text(4, m_comments);
    visitor.bytes(310, m_previewIcon);
    visitor.ids(0, m_entities, IdKind::HardOwnership, Entity::desc());
}

} // namespace cad
