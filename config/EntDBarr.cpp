/*
 * Orders the block table's records by display number, keeping ties in their order.
 */
#include "config/EntDBarr.h"

#include <algorithm>

EntDBarr::EntDBarr() : RecordTable("KQBLOCK", "KQBLOCK") {}

void EntDBarr::sortdata() {
    std::stable_sort(records.begin(), records.end(),
                     [](const EntDB& a, const EntDB& b) { return a.BSHOWID < b.BSHOWID; });
}
