/*
 * Laying-method fields in column order, and the table's section and name.
 */
#include "config/BLineFSarr.h"

void BLineFSdata::items(trelmo::RecordItems& items) {
    items.text(NAMEJC, {.key = "NAMEJC"});
    items.text(FSDATA, {.key = "FSDATA"});
}

BLineFSarr::BLineFSarr() : RecordTable("KQFCMODE", "BLineFS") {}
