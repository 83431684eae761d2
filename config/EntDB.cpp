#include "config/EntDB.h"

#include "config/EntCount.h"

#include "os/NumberText.h"

namespace {

// The fields a block's text holds: BSYJC to BMOVEQ.
constexpr std::size_t kTextFieldCount = 8;

} // namespace

void EntDB::str2class() {
    // A text without the display number's piece takes the number in front of the name's first "-"
    // (the whole name without one; 0 without digits).
    if (lunmar::kBlockRecord.readText(*this, text) == kTextFieldCount)
        BSHOWID = os::parseInt(BBNAME.substr(0, BBNAME.find('-')));
}

void EntDB::items(trelmo::RecordItems& items) {
    items.text(BSYJC, {.key = "BSYJC"});
    lunmar::countingTextItems(items, *this);
    items.text(BMOVEQ, {.key = "BMOVEQ"});
    items.int32(BSHOWID, {.key = "BSHOWID", .rowOnly = true});
    items.text(BSHOWH, {.key = "BSHOWH", .rowOnly = true});
    items.text(BSHOWA, {.key = "BSHOWA", .rowOnly = true});
}
