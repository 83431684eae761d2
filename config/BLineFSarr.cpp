#include "config/BLineFSarr.h"

#include "config/RecordFields.h"

namespace {
constexpr lunmar::RecordFields kFields;
} // namespace

std::string BLineFSdata::class2str() {
    return kFields.writeText(*this, text);
}

void BLineFSdata::str2class() {
    kFields.readText(*this, text);
}

void BLineFSdata::db2class() {
    kFields.readRow(*this, row);
}

cad::StringArray BLineFSdata::class2db() {
    return row = kFields.writeRow(*this);
}

void BLineFSdata::items(trelmo::RecordItems& items) {
    items.text(NAMEJC, {.key = "NAMEJC"});
    items.text(FSDATA, {.key = "FSDATA"});
}

BLineFSarr::BLineFSarr() : RecordTable("KQFCMODE", "BLineFS") {}
