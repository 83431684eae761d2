/*
 * Declares, in stored order, the fields a tray segment record files. Each one gives the key and
 * fallback that a new record reads from QJLINE, or the format number that first stored it.
 */
#include "entities/trays/cabletray/FCQJLineCfg.h"

#include "entities/FamilySettings.h"

FCQJLineCfg::FCQJLineCfg() {
    FCSettingsSection section(kQJLineSection);
    // The settings are read on every construction, so each new record gets the current QJLINE
    // values.
    trelmo::readSettings(section, trelmo::itemsOf(*this));
}

void FCQJLineCfg::items(trelmo::RecordItems& items) {
    items.point(start, {});
    items.point(end, {});
    items.real(QJWEIGHT, {.key = "QJWEIGHT", .fallback = "300"});
    items.real(QJHEIGHT, {.key = "QJHEIGHT", .fallback = "200"});
    items.text(GCBL, {.key = "GCBL", .fallback = "0:1"});
    items.flag(showText, {.since = 1000});
    items.vector(midOffset, {.since = 1001});
    items.vector(headOffset, {.since = 1001});
    items.vector(tailOffset, {.since = 1001});
    items.real(bulge, {.since = 1002});
}
