#include "config/Blayerarr.h"

std::string Blayerdata::class2str() {
    return fieldTable().writeText(*this, text);
}

void Blayerdata::str2class() {
    fieldTable().readText(*this, text);
}

void Blayerdata::db2class() {
    fieldTable().readRow(*this, row);
}

cad::StringArray Blayerdata::class2db() {
    return row = fieldTable().writeRow(*this);
}

const lunmar::RecordFields<Blayerdata>& Blayerdata::fieldTable() {
    using lunmar::field;
    static constexpr lunmar::RecordField<Blayerdata> fields[] = {
        field<&Blayerdata::LSYNAME>("LSYNAME"),     field<&Blayerdata::LSYJC>("LSYJC"),
        field<&Blayerdata::LNAME>("LNAME"),         field<&Blayerdata::LCO>("LCO"),
        field<&Blayerdata::LLINETYPE>("LLINETYPE"),
    };
    static constexpr lunmar::RecordFields<Blayerdata> table(fields);
    return table;
}

Blayerarr::Blayerarr() : RecordTable("KQLAYER", "KQLAYER") {}
