#include "config/EntDB.h"

#include "config/RecordText.h"
#include "toolkit/KQT.h"

#include "os/NumberText.h"

namespace {

constexpr std::size_t kTextFieldCount = 8;
constexpr std::size_t kRowFieldCount = 11;

// The number in front of the name's first "-" (the whole name without one); 0 without digits.
int numberInFront(const std::string& blockName) {
    return os::parseInt(blockName.substr(0, blockName.find('-')));
}

} // namespace

std::string EntDB::class2str() {
    return lunmar::recordtext::format({BSYJC, BBNAME, BLNAME, BUNIT, BSMODE, BPLNOTE, BPLMODE, BMOVEQ}, text);
}

void EntDB::str2class() {
    const cad::StringArray pieces = lunmar::recordtext::split(text, ";");
    if (pieces.size() < kTextFieldCount)
        return;
    BSYJC = pieces[0];
    BBNAME = pieces[1];
    BLNAME = pieces[2];
    BUNIT = pieces[3];
    BSMODE = pieces[4];
    BPLNOTE = pieces[5];
    BPLMODE = pieces[6];
    BMOVEQ = pieces[7];
    BSHOWID = pieces.size() > 8 ? os::parseInt(pieces[8]) : numberInFront(BBNAME);
    if (pieces.size() > 9)
        BSHOWH = pieces[9];
    if (pieces.size() > 10)
        BSHOWA = pieces[10];
}

void EntDB::db2class() {
    const cad::StringArray cells = lunmar::recordtext::cells(row, kRowFieldCount);
    BSYJC = cells[0];
    BBNAME = cells[1];
    BLNAME = cells[2];
    BUNIT = cells[3];
    BSMODE = cells[4];
    BPLNOTE = cells[5];
    BPLMODE = cells[6];
    BMOVEQ = cells[7];
    BSHOWID = os::parseInt(cells[8]);
    BSHOWH = cells[9];
    BSHOWA = cells[10];
}

cad::StringArray EntDB::class2db() {
    row = {BSYJC,  BBNAME, BLNAME, BUNIT, BSMODE, BPLNOTE, BPLMODE, BMOVEQ, KQT::int2str(BSHOWID),
           BSHOWH, BSHOWA};
    return row;
}
