/*
 * Turns the record names a kept record's items give into ids of the drawing's records, looking
 * each name up in the table its row points to.
 */
#include "cad/KeptRecordNames.h"

#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"

namespace cad {

void getKeptNamedRecords(const Database* db, std::string_view dxfName, const ResBuf* items,
                         std::vector<ObjectId>& records) {
    if (!db)
        return;
    forEachKeptRecordName(*db, dxfName, items, [&records](ObjectId tableId, const std::string& name) {
        ObjectPtr<SymbolTable> table(tableId, OpenMode::ForRead);
        // A table that fails to open or lacks the name adds nothing; a record named twice is
        // appended twice.
        if (ObjectId record; table && table->getAt(name, record) == Status::Ok)
            records.push_back(record);
    });
}

} // namespace cad
