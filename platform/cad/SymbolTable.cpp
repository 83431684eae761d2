/*
 * Defines the run-time classes of the symbol tables and their records, and keeps each table's
 * ordered list of record ids. A record reports every rename, erase, un-erase and close to its
 * owning table through tellTable, which calls the table's noteRecord hook. Tables find records by
 * scanning that list. They add records through addRecord, which checks the name, has the database
 * take the record and then appends its id.
 */
#include "cad/SymbolTable.h"

#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/FieldVisitor.h"
#include "cad/ObjectPtr.h"
#include "cad/ObjectSlot.h"
#include "cad/RoomForOne.h"
#include "os/AsciiCase.h"

#include <algorithm>

namespace cad {

CAD_RX_DEFINE_ABSTRACT(SymbolTableRecord, DbObject, "")
CAD_RX_DEFINE_ABSTRACT(SymbolTable, DbObject, "")
CAD_RX_DEFINE(RegAppTableRecord, SymbolTableRecord, "APPID")
CAD_RX_DEFINE(RegAppTable, SymbolTable, "TABLE")
CAD_RX_DEFINE(ViewTableRecord, SymbolTableRecord, "VIEW")
CAD_RX_DEFINE(ViewTable, SymbolTable, "TABLE")
CAD_RX_DEFINE(UcsTableRecord, SymbolTableRecord, "UCS")
CAD_RX_DEFINE(UcsTable, SymbolTable, "TABLE")
CAD_RX_DEFINE(ViewportTableRecord, SymbolTableRecord, "VPORT")
CAD_RX_DEFINE(ViewportTable, SymbolTable, "TABLE")

bool SymbolTableRecord::isValidName(const std::string& name, bool allowLeadingStar) {
    if (name.empty())
        return false;
    static const std::string forbidden = "<>/\\\":;?*|,=`";
    // Only the first character may be '*', and only when allowLeadingStar is set: "*U2" passes
    // with true, while "A*B" fails at index 1 either way.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i == 0 && name[i] == '*' && allowLeadingStar)
            continue;
        if (forbidden.find(name[i]) != std::string::npos)
            return false;
    }
    return true;
}

Status SymbolTableRecord::setName(const std::string& name) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (!isValidName(name, true))
        return Status::InvalidSymbolTableName;
    m_name = name;
    // The table hears of the new name at once, as live only when the record is not erased.
    tellTable(!isErased());
    return Status::Ok;
}

Status SymbolTableRecord::subErase(bool erasing) {
    const Status status = DbObject::subErase(erasing);
    // The table is told only when the erase or un-erase took effect; an un-erase reports the
    // record as live again.
    if (status == Status::Ok)
        tellTable(!erasing);
    return status;
}

void SymbolTableRecord::subClose() {
    DbObject::subClose();
    tellTable(!isErased());
}

void SymbolTableRecord::tellTable(bool live) const {
    // When the owner is not a symbol table, rxCast gives null and nothing is told.
    if (const auto* table = rxCast<SymbolTable>(objectIn(ownerId())))
        table->noteRecord(*this, live);
}

void SymbolTableRecord::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbSymbolTableRecord");
    if (const char* marker = recordSubclass())
        visitor.subclass(marker);
    visitor.text(dxf::kBlockName, m_name);
    // The flags item the kinds' flags are bits of.
    visitor.derived(dxf::kInt16, 0);
}

bool SymbolTableRecord::referencesHold() const {
    const auto* table = rxCast<SymbolTable>(objectIn(ownerId()));
    // For example, a ViewTableRecord owned by a UcsTable fails, because it does not derive from
    // UcsTableRecord.
    return DbObject::referencesHold() && table && isKindOf(table->recordClass());
}

std::string symbolRecordName(ObjectId id) {
    ObjectPtr<SymbolTableRecord> record(id, OpenMode::ForRead, true);
    return record ? record->getName() : std::string();
}

Status SymbolTable::getAt(const std::string& name, ObjectId& id, bool getErased) const {
    // Record order decides ties, so the first matching record is returned.
    for (ObjectId recordId : m_records) {
        if (!getErased && recordId.isErased())
            continue;
        const auto* record = rxCast<SymbolTableRecord>(objectIn(recordId));
        if (record && os::equalsIgnoringCase(record->getName(), name)) {
            id = recordId;
            return Status::Ok;
        }
    }
    return Status::KeyNotFound;
}

bool SymbolTable::has(const std::string& name) const {
    ObjectId id;
    return getAt(name, id) == Status::Ok;
}

bool SymbolTable::has(ObjectId id) const {
    return !id.isErased() && std::find(m_records.begin(), m_records.end(), id) != m_records.end();
}

Status SymbolTable::add(SymbolTableRecord* record) {
    ObjectId id;
    return add(record, id);
}

Status SymbolTable::add(SymbolTableRecord* record, ObjectId& id) {
    return addRecord(record, id, false);
}

Status SymbolTable::addAt(SymbolTableRecord* record, ObjectId id) {
    return addRecord(record, id, true);
}

Status SymbolTable::addRecord(SymbolTableRecord* record, ObjectId& id, bool reserved) {
    if (!record)
        return Status::NullObjectPointer;
    if (!isWriteEnabled())
        return Status::NotOpenForWrite;
    if (record->isDatabaseResident())
        return Status::AlreadyInDb;
    // The table may replace the name first, so a generated name is checked for validity and
    // duplicates like a given one.
    std::string name = nameForNewRecord(record->getName());
    if (!SymbolTableRecord::isValidName(name, true))
        return Status::InvalidSymbolTableName;
    if (nameTaken(name))
        return Status::DuplicateRecordName;
    record->setNameUnchecked(name);
    completeNewRecord(*record);
    // Room is made before the database takes the record, so the push_back after a successful add
    // cannot throw and leave the record in the database but missing from the table.
    makeRoomForOne(m_records);
    Status status = reserved ? database()->addObjectAt(record, id, objectId())
                             : database()->addObject(record, id, objectId());
    // On failure, neither the id list nor noteRecord is touched.
    if (status == Status::Ok) {
        m_records.push_back(id);
        noteRecord(*record, true);
    }
    return status;
}

std::vector<ObjectId> SymbolTable::recordIds(bool includeErased) const {
    std::vector<ObjectId> ids;
    for (ObjectId id : m_records)
        if (includeErased || !id.isErased())
            ids.push_back(id);
    return ids;
}

void SymbolTable::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbSymbolTable");
    // The count leaves out erased records, while the id list passed next holds every record id,
    // erased ones included.
    visitor.derived(dxf::kInt16, static_cast<int>(recordIds().size()));
    visitor.ids(0, m_records, IdKind::HardOwnership, recordClass());
}

} // namespace cad
