#include "config/CRoomCFGArray.h"

std::string CRoomCFG::class2str() {
    return fieldTable().writeText(*this, text);
}

void CRoomCFG::str2class() {
    fieldTable().readText(*this, text);
}

void CRoomCFG::db2class() {
    fieldTable().readRow(*this, row);
}

cad::StringArray CRoomCFG::class2db() {
    return row = fieldTable().writeRow(*this);
}

const lunmar::RecordFields<CRoomCFG>& CRoomCFG::fieldTable() {
    using lunmar::field;
    static constexpr lunmar::RecordField<CRoomCFG> fields[] = {
        field<&CRoomCFG::SYNAME>("SYNAME"),
        field<&CRoomCFG::ROOMNAME>("ROOMNAME"),
        field<&CRoomCFG::ISSHOW>("ISSHOW"),
        field<&CRoomCFG::RWEIGHT>("RWEIGHT"),
    };
    static constexpr lunmar::RecordFields<CRoomCFG> table(fields);
    return table;
}

CRoomCFGArray::CRoomCFGArray() : RecordTable("KQROOMCFG", "KQROOMCFG") {}
