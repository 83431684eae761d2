#pragma once
// Symbol tables and their records: named records in record order, found by name without regard
// to case, iterated skipping erased records.

#include "cad/DbObject.h"

#include <string>
#include <vector>

namespace cad {

class SymbolTableRecord : public DbObject {
    CAD_RX_DECLARE(SymbolTableRecord)
public:
    const std::string& getName() const { return m_name; }
    // Names may not be empty nor hold any of <>/\":;?*|,=` (anonymous block names may start with *).
    Status setName(const std::string& name);
    // The record's name and flags under the subclass markers of a record and of its kind.
    void fields(FieldVisitor& visitor) override;
    // Its owner is a table of its kind of record.
    bool referencesHold() const override;

    static bool isValidName(const std::string& name, bool allowLeadingStar);

protected:
    // The subclass marker of the kind of record (group 100 after "AcDbSymbolTableRecord").
    virtual const char* recordSubclass() const { return nullptr; }
    // Its table hears of every change of its name or erased state (see SymbolTable::noteRecord).
    Status subErase(bool erasing) override;
    void subClose() override;

private:
    friend class SymbolTable;
    // Tells the table owning the record what the record now is: live or not, and its name.
    void tellTable(bool live) const;
    void setNameUnchecked(std::string name) { m_name = std::move(name); }
    std::string m_name;
};

class SymbolTable : public DbObject {
    CAD_RX_DECLARE(SymbolTable)
public:
    // The id of the record with that name (case-insensitive); KeyNotFound when there is none.
    Status getAt(const std::string& name, ObjectId& id, bool getErased = false) const;
    bool has(const std::string& name) const;
    bool has(ObjectId id) const;
    // Adds a new record; the table must be open for write. The record is added to the table's
    // database and left open for write. A name already in the table is refused.
    Status add(SymbolTableRecord* record, ObjectId& id);
    Status add(SymbolTableRecord* record);
    // Adds a new record as add() does, under an id given out before the record came (a file's
    // forward reference to it: see Database::addObjectAt).
    Status addAt(SymbolTableRecord* record, ObjectId id);
    // The record ids in record order, erased ones left out unless asked for.
    std::vector<ObjectId> recordIds(bool includeErased = false) const;
    // The class of the table's records.
    virtual const RxClass* recordClass() const { return SymbolTableRecord::desc(); }

    // The records, owned by the table, each of the table's record class.
    void fields(FieldVisitor& visitor) override;

protected:
    // Lets a table give a record a unique name before it is added (anonymous blocks).
    virtual std::string nameForNewRecord(const std::string& name) const { return name; }
    // Lets a table fill in what a new record lacks, just before it joins the database.
    virtual void completeNewRecord(SymbolTableRecord&) const {}
    // Whether a live record has the name; a table that keeps its names indexed answers faster.
    virtual bool nameTaken(const std::string& name) const { return has(name); }
    // Told as one of the table's records joins or leaves it, is erased or un-erased, is renamed or
    // has its state filed in (an undo), with whether it is live now: a table that keeps what its
    // records' names take brings it up to date, or drops it to gather it again; it never throws.
    virtual void noteRecord(const SymbolTableRecord&, bool /*live*/) const noexcept {}

private:
    // add() and addAt(): a new id, or the one given (`reserved`).
    Status addRecord(SymbolTableRecord* record, ObjectId& id, bool reserved);
    friend class Cloner;
    friend class Database;
    friend class SymbolTableRecord;
    std::vector<ObjectId> m_records;
};

// The name of the record an id names; empty when it does not open.
std::string symbolRecordName(ObjectId id);

// Declares a table class and its record class with nothing of their own but its subclass marker.
#define CAD_PLAIN_SYMBOL_TABLE(Table, Record, Marker)                                                        \
    class Record : public SymbolTableRecord {                                                                \
        CAD_RX_DECLARE(Record)                                                                               \
    protected:                                                                                               \
        const char* recordSubclass() const override { return Marker; }                                       \
    };                                                                                                       \
    class Table : public SymbolTable {                                                                       \
        CAD_RX_DECLARE(Table)                                                                                \
    public:                                                                                                  \
        const RxClass* recordClass() const override { return Record::desc(); }                               \
    };

CAD_PLAIN_SYMBOL_TABLE(RegAppTable, RegAppTableRecord, "AcDbRegAppTableRecord")
CAD_PLAIN_SYMBOL_TABLE(ViewTable, ViewTableRecord, "AcDbViewTableRecord")
CAD_PLAIN_SYMBOL_TABLE(UcsTable, UcsTableRecord, "AcDbUCSTableRecord")
CAD_PLAIN_SYMBOL_TABLE(ViewportTable, ViewportTableRecord, "AcDbViewportTableRecord")

#undef CAD_PLAIN_SYMBOL_TABLE

} // namespace cad
