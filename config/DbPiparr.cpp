#include "config/DbPiparr.h"

std::string DbPip::class2str() {
    return fieldTable().writeText(*this, text);
}

void DbPip::str2class() {
    fieldTable().readText(*this, text);
}

void DbPip::db2class() {
    fieldTable().readRow(*this, row);
}

cad::StringArray DbPip::class2db() {
    return row = fieldTable().writeRow(*this);
}

const lunmar::RecordFields<DbPip>& DbPip::fieldTable() {
    using lunmar::field;
    static constexpr lunmar::RecordField<DbPip> fields[] = {
        field<&DbPip::PTYPE>("PTYPE"),
        field<&DbPip::PNAME>("PNAME"),
    };
    static constexpr lunmar::RecordFields<DbPip> table(fields);
    return table;
}

DbPiparr::DbPiparr() : RecordTable("KQPIP", "KQPIP") {}
