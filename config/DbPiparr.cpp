/*
 * Declares the conduit's two text columns and binds its table to "KQPIP".
 */
#include "config/DbPiparr.h"

void DbPip::items(trelmo::RecordItems& items) {
    items.text(PTYPE, {.key = "PTYPE"});
    items.text(PNAME, {.key = "PNAME"});
}

DbPiparr::DbPiparr() : RecordTable("KQPIP", "KQPIP") {}
