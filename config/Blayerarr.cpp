#include "config/Blayerarr.h"

#include "toolkit/KQT.h"

#include "os/NumberText.h"

namespace {
constexpr std::size_t kFieldCount = 5;
}

std::string Blayerdata::class2str() {
    return lunmar::recordtext::format(fields(), text);
}

void Blayerdata::str2class() {
    if (auto pieces = lunmar::recordtext::pieces(text, kFieldCount))
        setFields(*pieces);
}

void Blayerdata::db2class() {
    setFields(lunmar::recordtext::cells(row, kFieldCount));
}

cad::StringArray Blayerdata::class2db() {
    row = fields();
    return row;
}

cad::StringArray Blayerdata::fields() const {
    return {LSYNAME, LSYJC, LNAME, KQT::int2str(LCO), LLINETYPE};
}

void Blayerdata::setFields(const cad::StringArray& pieces) {
    LSYNAME = pieces[0];
    LSYJC = pieces[1];
    LNAME = pieces[2];
    LCO = os::parseInt(pieces[3]);
    LLINETYPE = pieces[4];
}

Blayerarr::Blayerarr()
    : RecordTable("KQLAYER", "KQLAYER", {"LSYNAME", "LSYJC", "LNAME", "LCO", "LLINETYPE"}) {}
