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
    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;
    // Its owner is a table of its kind of record.
    bool referencesHold() const override;
    ResBuf* entityList(bool withXData = false) const override;

    static bool isValidName(const std::string& name, bool allowLeadingStar);

private:
    friend class SymbolTable;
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
    // The record ids in record order, erased ones left out unless asked for.
    std::vector<ObjectId> recordIds(bool includeErased = false) const;
    // The class of the table's records.
    virtual const RxClass* recordClass() const { return SymbolTableRecord::desc(); }

    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;
    // Each record is of the table's record class, owned by the table and listed once.
    bool referencesHold() const override;

protected:
    // Lets a table give a record a unique name before it is added (anonymous blocks).
    virtual std::string nameForNewRecord(const std::string& name) const { return name; }
    // Lets a table fill in what a new record lacks, just before it joins the database.
    virtual void completeNewRecord(SymbolTableRecord&) const {}

private:
    friend class Cloner;
    std::vector<ObjectId> m_records;
};

// The name of the record an id names; empty when it does not open.
std::string symbolRecordName(ObjectId id);

// Declares a table class and its record class with nothing of their own.
#define CAD_PLAIN_SYMBOL_TABLE(Table, Record)                                                                \
    class Record : public SymbolTableRecord {                                                                \
        CAD_RX_DECLARE(Record)                                                                               \
    };                                                                                                       \
    class Table : public SymbolTable {                                                                       \
        CAD_RX_DECLARE(Table)                                                                                \
    public:                                                                                                  \
        const RxClass* recordClass() const override { return Record::desc(); }                               \
    };

CAD_PLAIN_SYMBOL_TABLE(RegAppTable, RegAppTableRecord)
CAD_PLAIN_SYMBOL_TABLE(ViewTable, ViewTableRecord)
CAD_PLAIN_SYMBOL_TABLE(UcsTable, UcsTableRecord)
CAD_PLAIN_SYMBOL_TABLE(ViewportTable, ViewportTableRecord)
CAD_PLAIN_SYMBOL_TABLE(DimStyleTable, DimStyleTableRecord)

#undef CAD_PLAIN_SYMBOL_TABLE

} // namespace cad
