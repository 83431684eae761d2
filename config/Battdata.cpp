#include "config/Battdata.h"

#include "config/RecordFields.h"

namespace {
// A set joins its number and its two lists with "&", which no field may hold.
constexpr lunmar::RecordFields kFields(lunmar::ExtraPieces::Refused, "&");
} // namespace

std::string Battdata::class2str() {
    return kFields.writeText(*this, text);
}

void Battdata::str2class() {
    kFields.readText(*this, text);
}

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

std::string BLinedata::class2str() {
    return kFields.writeText(*this, text);
}

void BLinedata::str2class() {
    kFields.readText(*this, text);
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
