#include "config/DbPiparr.h"

namespace {
constexpr std::size_t kFieldCount = 2;
}

std::string DbPip::class2str() {
    return lunmar::recordtext::format(fields(), text);
}

void DbPip::str2class() {
    if (auto pieces = lunmar::recordtext::pieces(text, kFieldCount))
        setFields(*pieces);
}

void DbPip::db2class() {
    setFields(lunmar::recordtext::cells(row, kFieldCount));
}

cad::StringArray DbPip::class2db() {
    row = fields();
    return row;
}

cad::StringArray DbPip::fields() const {
    return {PTYPE, PNAME};
}

void DbPip::setFields(const cad::StringArray& pieces) {
    PTYPE = pieces[0];
    PNAME = pieces[1];
}

DbPiparr::DbPiparr() : RecordTable("KQPIP", "KQPIP", {"PTYPE", "PNAME"}) {}
