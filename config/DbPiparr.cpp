#include "config/DbPiparr.h"

#include "config/RecordFields.h"

namespace {
constexpr lunmar::RecordFields kFields;
} // namespace

std::string DbPip::class2str() {
    return kFields.writeText(*this, text);
}

void DbPip::str2class() {
    kFields.readText(*this, text);
}

void DbPip::db2class() {
    kFields.readRow(*this, row);
}

cad::StringArray DbPip::class2db() {
    return row = kFields.writeRow(*this);
}

void DbPip::items(trelmo::RecordItems& items) {
    items.text(PTYPE, {.key = "PTYPE"});
    items.text(PNAME, {.key = "PNAME"});
}

DbPiparr::DbPiparr() : RecordTable("KQPIP", "KQPIP") {}
