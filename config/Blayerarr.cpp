/*
 * The layer record's five keyed columns in column order, and the table's section and table name.
 */
#include "config/Blayerarr.h"

void Blayerdata::items(trelmo::RecordItems& items) {
    items.text(LSYNAME, {.key = "LSYNAME"});
    items.text(LSYJC, {.key = "LSYJC"});
    items.text(LNAME, {.key = "LNAME"});
    items.int32(LCO, {.key = "LCO"});
    items.text(LLINETYPE, {.key = "LLINETYPE"});
}

Blayerarr::Blayerarr() : RecordTable("KQLAYER", "KQLAYER") {}
