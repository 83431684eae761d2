#pragma once
// CKQTable: opens the symbol table that holds a given kind of record and looks records up by name.
// A class of static functions only.

#include "cad/Database.h"
#include "cad/SymbolTable.h"

class CKQTable {
public:
    CKQTable() = delete;

    // The table of `db` (the working database when null) whose records are of `recordClass`: block
    // records, dimension styles, layers, line types, text styles, registered applications, UCSs,
    // views or viewports. The caller closes it. Null when there is no database, the class is none of
    // the nine or the table does not open.
    static cad::SymbolTable* openSymbolTable(cad::RxClass* recordClass, cad::OpenMode mode,
                                             cad::Database* db);
    // The record of that name in that table, erased records left out: the look-up's status, or
    // InvalidInput (3) when the table does not open.
    static cad::Status nameToSymbolId(cad::RxClass* recordClass, const char* name, cad::ObjectId& id,
                                      cad::Database* db);
};
