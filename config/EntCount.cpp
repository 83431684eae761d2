#include "config/EntCount.h"

#include "config/RecordText.h"

namespace {
constexpr std::size_t kFieldCount = 6;
}

std::string EntCount::class2str() {
    return lunmar::recordtext::format(fields(), text);
}

void EntCount::str2class() {
    if (auto pieces = lunmar::recordtext::pieces(text, kFieldCount))
        setFields(*pieces);
}

void EntCount::db2class() {
    setFields(lunmar::recordtext::cells(row, kFieldCount));
}

cad::StringArray EntCount::class2db() {
    row = fields();
    return row;
}

cad::StringArray EntCount::fields() const {
    return {BBNAME, BLNAME, BUNIT, BSMODE, BPLNOTE, BPLMODE};
}

void EntCount::setFields(const cad::StringArray& pieces) {
    BBNAME = pieces[0];
    BLNAME = pieces[1];
    BUNIT = pieces[2];
    BSMODE = pieces[3];
    BPLNOTE = pieces[4];
    BPLMODE = pieces[5];
}
