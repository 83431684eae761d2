/*
 * Lists each attribute-set record's fields in text order without keys: eleven for Battdata and
 * eight for BLinedata. Reordering any call changes the stored text form.
 */
#include "config/Battdata.h"

void Battdata::items(trelmo::RecordItems& items) {
    items.text(field1, {});
    items.text(field2, {});
    items.int32(field3, {});
    items.int32(field4, {});
    items.int32(field5, {});
    items.int32(field6, {});
    items.text(field7, {});
    items.int32(field8, {});
    items.text(field9, {});
    items.int32(field10, {});
    items.text(field11, {});
}

void BLinedata::items(trelmo::RecordItems& items) {
    items.text(field1, {});
    items.int32(field2, {});
    items.int32(field3, {});
    items.int32(field4, {});
    items.int32(field5, {});
    items.int32(field6, {});
    items.int32(field7, {});
    items.text(field8, {});
}
