#include "config/EntCount.h"

#include "config/RecordFields.h"

namespace {
constexpr lunmar::RecordFields kFields;
} // namespace

std::string EntCount::class2str() {
    return kFields.writeText(*this, text);
}

void EntCount::str2class() {
    kFields.readText(*this, text);
}

void EntCount::db2class() {
    kFields.readRow(*this, row);
}

cad::StringArray EntCount::class2db() {
    return row = kFields.writeRow(*this);
}

void EntCount::items(trelmo::RecordItems& items) {
    lunmar::countingTextItems(items, *this);
}
