#pragma once
// The conduit table: conduit types with their sizes.

#include "config/BuiltInDefaults.h"
#include "config/DeclaredRecord.h"
#include "config/RecordTable.h"
#include "toolkit/RecordItems.h"

#include <string>

// One conduit. Text form and table row: PTYPE;PNAME;
class DbPip : public lunmar::TableRecord<DbPip> {
public:
    // The fields once, in column order (the keys are the columns): the text form, the row and the
    // table's columns walk them. The text reads back only from exactly two pieces.
    void items(trelmo::RecordItems& items);

    // The conduit type, such as "KBG".
    std::string PTYPE;
    // The conduit with its size, such as "KBG20".
    std::string PNAME;
    std::string text;
    cad::StringArray row;
};

// Section and table "KQPIP"; the eight built-in conduits when the text is empty.
class DbPiparr : public lunmar::RecordTable<DbPip, lunmar::config::defaultConduits> {
public:
    DbPiparr();
};
