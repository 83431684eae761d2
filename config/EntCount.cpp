/*
 * Uses the item list shared with configured blocks, so both keep the same six columns.
 */
#include "config/EntCount.h"

void EntCount::items(trelmo::RecordItems& items) {
    lunmar::countingTextItems(items, *this);
}
