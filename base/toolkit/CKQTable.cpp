/*
 * Finds the table that holds records of a given class by matching the class against the nine
 * symbol tables of a database, then opens that table in the given or the working database.
 * openSymbolTable hands the open table to its caller, who closes it; nameToSymbolId opens the
 * table for read itself and closes it after the single look-up.
 */
#include "toolkit/CKQTable.h"

#include "cad/BlockTable.h"
#include "cad/DimStyleTable.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/TextStyleTable.h"
#include "hostapp/session/DocumentManager.h"

namespace {

// The table of the database that holds records of the class; null for any other class.
cad::ObjectId tableIdFor(const cad::RxClass* recordClass, const cad::Database& db) {
    using namespace cad;
    const std::pair<RxClass*, ObjectId> tables[] = {
        {BlockTableRecord::desc(), db.blockTableId()},
        {DimStyleTableRecord::desc(), db.dimStyleTableId()},
        {LayerTableRecord::desc(), db.layerTableId()},
        {LinetypeTableRecord::desc(), db.linetypeTableId()},
        {TextStyleTableRecord::desc(), db.textStyleTableId()},
        {RegAppTableRecord::desc(), db.regAppTableId()},
        {UcsTableRecord::desc(), db.ucsTableId()},
        {ViewTableRecord::desc(), db.viewTableId()},
        {ViewportTableRecord::desc(), db.viewportTableId()},
    };
    // A null class matches no entry, so it yields a default id just like a class that is none of
    // the nine.
    for (const auto& [cls, id] : tables)
        if (recordClass && recordClass == cls)
            return id;
    return {};
}

} // namespace

cad::SymbolTable* CKQTable::openSymbolTable(cad::RxClass* recordClass, cad::OpenMode mode,
                                            cad::Database* db) {
    if (!db)
        db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return nullptr;
    cad::SymbolTable* table = nullptr;
    cad::Database::openObject(table, tableIdFor(recordClass, *db), mode);
    return table;
}

cad::Status CKQTable::nameToSymbolId(cad::RxClass* recordClass, const char* name, cad::ObjectId& id,
                                     cad::Database* db) {
    cad::SymbolTable* table = openSymbolTable(recordClass, cad::OpenMode::ForRead, db);
    if (!table)
        return cad::Status::InvalidInput;
    // A null name still closes the table and reports InvalidInput.
    const cad::Status status = name ? table->getAt(name, id) : cad::Status::InvalidInput;
    table->close();
    return status;
}
