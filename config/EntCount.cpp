#include "config/EntCount.h"

std::string EntCount::class2str() {
    return fieldTable().writeText(*this, text);
}

void EntCount::str2class() {
    fieldTable().readText(*this, text);
}

void EntCount::db2class() {
    fieldTable().readRow(*this, row);
}

cad::StringArray EntCount::class2db() {
    return row = fieldTable().writeRow(*this);
}

const lunmar::RecordFields<EntCount>& EntCount::fieldTable() {
    using lunmar::field;
    static constexpr lunmar::RecordField<EntCount> fields[] = {
        field<&EntCount::BBNAME>("BBNAME"),   field<&EntCount::BLNAME>("BLNAME"),
        field<&EntCount::BUNIT>("BUNIT"),     field<&EntCount::BSMODE>("BSMODE"),
        field<&EntCount::BPLNOTE>("BPLNOTE"), field<&EntCount::BPLMODE>("BPLMODE"),
    };
    static constexpr lunmar::RecordFields<EntCount> table(fields);
    return table;
}
