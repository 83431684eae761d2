#include "cad/BlockTable.h"

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/FieldVisitor.h"
#include "cad/ObjectSlot.h"
#include "cad/RoomForOne.h"
#include "cad/entities/AttributeDefinition.h"
#include "os/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

namespace cad {

CAD_RX_DEFINE(BlockTableRecord, SymbolTableRecord, "BLOCK_RECORD")
CAD_RX_DEFINE(BlockTable, SymbolTable, "TABLE")

namespace {
// The drawing-file format that first kept what makes a block an external reference.
constexpr std::uint32_t kExternalReferenceVersion = 7;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && os::equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}
} // namespace

namespace {
// The number a name "*U<n>" (in any letter case) takes: only the form "*U" + std::to_string(n), with
// no sign and no leading zero, and n below the largest value, takes one.
std::optional<std::uint64_t> anonymousNumberOf(std::string_view name) {
    if (name.size() < 3 || !startsWithNoCase(name, "*U") || name[2] == '0')
        return std::nullopt;
    const std::string_view digits = name.substr(2);
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc{} || end != digits.data() + digits.size() || n == UINT64_MAX)
        return std::nullopt;
    return n;
}
} // namespace

BlockTable::AnonymousNumbers& BlockTable::anonymousNumbers() const {
    if (!m_numbers) {
        m_numbers.emplace();
        for (const ObjectId id : recordIds())
            if (const auto* record = rxCast<SymbolTableRecord>(objectIn(id)))
                noteRecord(*record, true);
    }
    return *m_numbers;
}

void BlockTable::noteRecord(const SymbolTableRecord& record, bool live) const noexcept {
    const ObjectId id = record.objectId();
    if (!m_numbers || id.isNull())
        return;
    try {
        noteNumber(id, live && record.ownerId() == objectId() ? anonymousNumberOf(record.getName())
                                                              : std::nullopt);
    } catch (const std::bad_alloc&) {
        // Memory ran short noting it: the numbers are counted again when next asked for.
        m_numbers.reset();
    }
}

void BlockTable::noteNumber(ObjectId id, std::optional<std::uint64_t> number) const {
    auto found = m_numbers->byRecord.find(id);
    if (found != m_numbers->byRecord.end()) {
        if (number == found->second)
            return;
        m_numbers->taken.release(found->second);
        m_numbers->byRecord.erase(found);
    }
    if (number) {
        m_numbers->taken.take(*number);
        m_numbers->byRecord.emplace(id, *number);
    }
}

std::string BlockTable::nameForNewRecord(const std::string& name) const {
    if (name.size() != 2 || name[0] != '*')
        return name;
    // "*U" (or "*u") asks for a new anonymous block. A drawing that makes many of them (a save
    // swapping entities for blocks) must not pay a pass over the table for each.
    if (startsWithNoCase(name, "*U"))
        return "*U" + std::to_string(anonymousNumbers().taken.smallestFree());
    // "*D" (a dimension's graphics) and "*T" (a table's) are rarer: the first free number.
    if (!startsWithNoCase(name, "*D") && !startsWithNoCase(name, "*T"))
        return name;
    const std::string letter = name.substr(0, 1) + static_cast<char>(std::toupper(name[1]));
    for (std::uint64_t n = 1;; ++n)
        if (!SymbolTable::nameTaken(letter + std::to_string(n)))
            return letter + std::to_string(n);
}

bool BlockTable::nameTaken(const std::string& name) const {
    const std::optional<std::uint64_t> number = anonymousNumberOf(name);
    return number ? anonymousNumbers().taken.isTaken(*number) : SymbolTable::nameTaken(name);
}

Status BlockTable::dwgInFields(DwgFiler& filer) {
    m_numbers.reset();
    return SymbolTable::dwgInFields(filer);
}

Status BlockTable::dxfInFields(DxfFiler& filer) {
    m_numbers.reset();
    return SymbolTable::dxfInFields(filer);
}

// A block of no name of its own: "*U", or a dimension's ("*D") or table's ("*T") graphics.
bool BlockTableRecord::isAnonymous() const {
    return startsWithNoCase(getName(), "*U") || startsWithNoCase(getName(), "*D") ||
           startsWithNoCase(getName(), "*T");
}

bool BlockTableRecord::isLayout() const {
    return startsWithNoCase(getName(), kModelSpace) || startsWithNoCase(getName(), kPaperSpace);
}

bool BlockTableRecord::hasAttributeDefinitions() const {
    return std::any_of(m_entities.begin(), m_entities.end(), [](ObjectId id) {
        const auto* definition =
            id.isErased() ? nullptr : rxCast<AttributeDefinition>(id.slot()->object.get());
        return definition && !definition->isConstant();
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
    makeRoomForOne(m_entities);
    return Status::Ok;
}

FaultCountdown& BlockTableRecord::appendFault() {
    static FaultCountdown fault;
    return fault;
}

Status BlockTableRecord::appendEntity(Entity* entity, ObjectId& id) {
    if (appendFault().fails())
        return Status::NotOpenForWrite;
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
    fieldsSince(visitor, kExternalReferenceVersion, [&] {
        for (const std::int16_t bit : {kExternalReference, kOverlay, kExternallyDependent}) {
            bool set = (m_externalFlags & bit) != 0;
            visitor.flagBit(dxf::kInt16, bit, set);
            if (visitor.setsFields())
                m_externalFlags =
                    static_cast<std::int16_t>(set ? m_externalFlags | bit : m_externalFlags & ~bit);
        }
        // Last, and declared only where the block has one, so that a record or list without it reads
        // as none.
        if (visitor.setsFields() ? !visitor.absent(dxf::kText) : !m_externalPath.empty())
            visitor.text(dxf::kText, m_externalPath);
        else if (visitor.setsFields())
            m_externalPath.clear();
    });
}

} // namespace cad
