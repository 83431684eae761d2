#include "config/CRoomCFGArray.h"

namespace {
constexpr std::size_t kFieldCount = 4;
}

std::string CRoomCFG::class2str() {
    return lunmar::recordtext::format(fields(), text);
}

void CRoomCFG::str2class() {
    if (auto pieces = lunmar::recordtext::pieces(text, kFieldCount))
        setFields(*pieces);
}

void CRoomCFG::db2class() {
    setFields(lunmar::recordtext::cells(row, kFieldCount));
}

cad::StringArray CRoomCFG::class2db() {
    row = fields();
    return row;
}

cad::StringArray CRoomCFG::fields() const {
    return {SYNAME, ROOMNAME, ISSHOW, RWEIGHT};
}

void CRoomCFG::setFields(const cad::StringArray& pieces) {
    SYNAME = pieces[0];
    ROOMNAME = pieces[1];
    ISSHOW = pieces[2];
    RWEIGHT = pieces[3];
}

CRoomCFGArray::CRoomCFGArray()
    : RecordTable("KQROOMCFG", "KQROOMCFG", {"SYNAME", "ROOMNAME", "ISSHOW", "RWEIGHT"}) {}
