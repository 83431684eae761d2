#include "config/Battdata.h"

namespace {
// A set joins its number and its two lists with "&".
constexpr std::string_view kListSeparator = "&";
} // namespace

std::string Battdata::class2str() {
    return fieldTable().writeText(*this, text);
}

void Battdata::str2class() {
    fieldTable().readText(*this, text);
}

const lunmar::RecordFields<Battdata>& Battdata::fieldTable() {
    using lunmar::field;
    static constexpr lunmar::RecordField<Battdata> fields[] = {
        field<&Battdata::field1>("field1"),   field<&Battdata::field2>("field2"),
        field<&Battdata::field3>("field3"),   field<&Battdata::field4>("field4"),
        field<&Battdata::field5>("field5"),   field<&Battdata::field6>("field6"),
        field<&Battdata::field7>("field7"),   field<&Battdata::field8>("field8"),
        field<&Battdata::field9>("field9"),   field<&Battdata::field10>("field10"),
        field<&Battdata::field11>("field11"),
    };
    static constexpr lunmar::RecordFields<Battdata> table(fields, lunmar::ExtraPieces::Refused,
                                                          kListSeparator);
    return table;
}

std::string BLinedata::class2str() {
    return fieldTable().writeText(*this, text);
}

void BLinedata::str2class() {
    fieldTable().readText(*this, text);
}

const lunmar::RecordFields<BLinedata>& BLinedata::fieldTable() {
    using lunmar::field;
    static constexpr lunmar::RecordField<BLinedata> fields[] = {
        field<&BLinedata::field1>("field1"), field<&BLinedata::field2>("field2"),
        field<&BLinedata::field3>("field3"), field<&BLinedata::field4>("field4"),
        field<&BLinedata::field5>("field5"), field<&BLinedata::field6>("field6"),
        field<&BLinedata::field7>("field7"), field<&BLinedata::field8>("field8"),
    };
    static constexpr lunmar::RecordFields<BLinedata> table(fields, lunmar::ExtraPieces::Refused,
                                                           kListSeparator);
    return table;
}
