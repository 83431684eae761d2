#pragma once
// The groups of another program's records kept as items that name a symbol-table record by its name
// rather than by a reference, as each kind's row names them (KeptKinds.h): the dimension style of a
// dimension, a leader and a tolerance. DXFIN makes a record such a group names that the file lacks,
// as it makes a missing layer, and copies into another drawing bring the records along
// (Entity::getNamedRecords), so that no entity is ever written naming a record its drawing lacks.

#include "cad/Database.h"
#include "cad/KeptKinds.h"
#include "cad/ResBuf.h"

#include <string>
#include <string_view>
#include <vector>

namespace cad {

// Calls `visit(tableId, name)` for each record the items of a kept record of that DXF name name.
template <class Visit>
void forEachKeptRecordName(const Database& db, std::string_view dxfName, const ResBuf* items, Visit visit) {
    const KeptKind* kind = keptKind(dxfName);
    if (!kind)
        return;
    for (const KeptRecordName& named : kind->recordNames)
        for (const ResBuf* rb = items; rb; rb = rb->rbnext)
            if (rb->restype == named.code && rb->resval.rstring)
                visit((db.*named.table)(), std::string(rb->resval.rstring));
}

// Appends the records of the drawing that the items name (those it has).
void getKeptNamedRecords(const Database* db, std::string_view dxfName, const ResBuf* items,
                         std::vector<ObjectId>& records);

} // namespace cad
