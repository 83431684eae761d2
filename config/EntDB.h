#pragma once
// One configured equipment block of the block table: its system, counting texts, wall setting and
// display number. Member order is part of the interface.

#include "config/DeclaredRecord.h"

#include "cad/Vocabulary.h"
#include "toolkit/RecordItems.h"

#include <string>

namespace lunmar {
// A block's text may carry the row-only fields after its own; pieces beyond them are passed over.
inline constexpr RecordFields kBlockRecord(ExtraPieces::Ignored);
} // namespace lunmar

// Text form: fields 1 to 8 (BSYJC to BMOVEQ), each followed by ";". Table row: all eleven fields,
// BSHOWID as "%d".
class EntDB : public lunmar::TableRecord<EntDB, lunmar::kBlockRecord> {
public:
    // From eight or more pieces: fields 1 to 8, the display number from the number in front of the
    // block name's first "-", then a 9th piece as the display number, a 10th as BSHOWH, an 11th as
    // BSHOWA. Fewer than eight pieces change nothing.
    void str2class();
    // The fields once, in column order (the keys are the columns): the text form, the row and the
    // table's columns walk them.
    void items(trelmo::RecordItems& items);

    // The system abbreviation, as in the system-layer table.
    std::string BSYJC;
    // By convention a number, "-" and a name, for example "301-吸顶喇叭出线盒".
    std::string BBNAME;
    // The counting name.
    std::string BLNAME;
    std::string BUNIT;
    // The installation.
    std::string BSMODE;
    // The wiring and conduit note.
    std::string BPLNOTE;
    // The laying method.
    std::string BPLMODE;
    // The wall setting, "1" or "0".
    std::string BMOVEQ;
    // The display number, the table's sort key.
    int BSHOWID = 0;
    std::string BSHOWH = "0";
    std::string BSHOWA = "0";
    std::string text;
    cad::StringArray row;
};
