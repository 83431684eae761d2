#include "config/BLineFSarr.h"

std::string BLineFSdata::class2str() {
    return fieldTable().writeText(*this, text);
}

void BLineFSdata::str2class() {
    fieldTable().readText(*this, text);
}

void BLineFSdata::db2class() {
    fieldTable().readRow(*this, row);
}

cad::StringArray BLineFSdata::class2db() {
    return row = fieldTable().writeRow(*this);
}

const lunmar::RecordFields<BLineFSdata>& BLineFSdata::fieldTable() {
    using lunmar::field;
    static constexpr lunmar::RecordField<BLineFSdata> fields[] = {
        field<&BLineFSdata::NAMEJC>("NAMEJC"),
        field<&BLineFSdata::FSDATA>("FSDATA"),
    };
    static constexpr lunmar::RecordFields<BLineFSdata> table(fields);
    return table;
}

BLineFSarr::BLineFSarr() : RecordTable("KQFCMODE", "BLineFS") {}
