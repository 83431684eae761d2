#include "config/Blayerarr.h"

#include "config/RecordFields.h"

namespace {
constexpr lunmar::RecordFields kFields;
} // namespace

std::string Blayerdata::class2str() {
    return kFields.writeText(*this, text);
}

void Blayerdata::str2class() {
    kFields.readText(*this, text);
}

void Blayerdata::db2class() {
    kFields.readRow(*this, row);
}

cad::StringArray Blayerdata::class2db() {
    return row = kFields.writeRow(*this);
}

void Blayerdata::items(trelmo::RecordItems& items) {
    items.text(LSYNAME, {.key = "LSYNAME"});
    items.text(LSYJC, {.key = "LSYJC"});
    items.text(LNAME, {.key = "LNAME"});
    items.int32(LCO, {.key = "LCO"});
    items.text(LLINETYPE, {.key = "LLINETYPE"});
}

Blayerarr::Blayerarr() : RecordTable("KQLAYER", "KQLAYER") {}
