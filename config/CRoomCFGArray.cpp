#include "config/CRoomCFGArray.h"

#include "config/RecordFields.h"

namespace {
constexpr lunmar::RecordFields kFields;
} // namespace

std::string CRoomCFG::class2str() {
    return kFields.writeText(*this, text);
}

void CRoomCFG::str2class() {
    kFields.readText(*this, text);
}

void CRoomCFG::db2class() {
    kFields.readRow(*this, row);
}

cad::StringArray CRoomCFG::class2db() {
    return row = kFields.writeRow(*this);
}

void CRoomCFG::items(trelmo::RecordItems& items) {
    items.text(SYNAME, {.key = "SYNAME"});
    items.text(ROOMNAME, {.key = "ROOMNAME"});
    items.text(ISSHOW, {.key = "ISSHOW"});
    items.text(RWEIGHT, {.key = "RWEIGHT"});
}

CRoomCFGArray::CRoomCFGArray() : RecordTable("KQROOMCFG", "KQROOMCFG") {}
