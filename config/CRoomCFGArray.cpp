/*
 * Declares the room item's four text columns and binds its table to section and table "KQROOMCFG".
 */
#include "config/CRoomCFGArray.h"

void CRoomCFG::items(trelmo::RecordItems& items) {
    items.text(SYNAME, {.key = "SYNAME"});
    items.text(ROOMNAME, {.key = "ROOMNAME"});
    items.text(ISSHOW, {.key = "ISSHOW"});
    items.text(RWEIGHT, {.key = "RWEIGHT"});
}

// The same name serves as both the INI section and the SQLite table.
CRoomCFGArray::CRoomCFGArray() : RecordTable("KQROOMCFG", "KQROOMCFG") {}
