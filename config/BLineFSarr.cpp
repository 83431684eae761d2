#include "config/BLineFSarr.h"

namespace {
constexpr std::size_t kFieldCount = 2;
}

std::string BLineFSdata::class2str() {
    return lunmar::recordtext::format(fields(), text);
}

void BLineFSdata::str2class() {
    if (auto pieces = lunmar::recordtext::pieces(text, kFieldCount))
        setFields(*pieces);
}

void BLineFSdata::db2class() {
    setFields(lunmar::recordtext::cells(row, kFieldCount));
}

cad::StringArray BLineFSdata::class2db() {
    row = fields();
    return row;
}

cad::StringArray BLineFSdata::fields() const {
    return {NAMEJC, FSDATA};
}

void BLineFSdata::setFields(const cad::StringArray& pieces) {
    NAMEJC = pieces[0];
    FSDATA = pieces[1];
}

BLineFSarr::BLineFSarr() : RecordTable("KQFCMODE", "BLineFS", {"NAMEJC", "FSDATA"}) {}
