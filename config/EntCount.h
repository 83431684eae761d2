#pragma once
// One block of the counting-block table, with the texts the statistics tables print for it. Member
// order is part of the interface.

#include "config/DeclaredRecord.h"

#include "cad/Vocabulary.h"
#include "toolkit/RecordItems.h"

#include <string>

// Text form and table row: BBNAME;BLNAME;BUNIT;BSMODE;BPLNOTE;BPLMODE;
class EntCount : public lunmar::TableRecord<EntCount> {
public:
    // The fields once, in column order (the keys are the columns): the text form, the row and the
    // table's columns walk them. The text reads back only from exactly six pieces.
    void items(trelmo::RecordItems& items);

    std::string BBNAME;
    // The counting name.
    std::string BLNAME;
    std::string BUNIT;
    std::string BSMODE;
    std::string BPLNOTE;
    std::string BPLMODE;
    // The number in front of the block name, set by EntCountarr::sortdata; stored nowhere.
    int sortKey = 0;
    std::string text;
    cad::StringArray row;
};

namespace lunmar {

// The block name and the texts the statistics tables print for it, in column order: all of a
// counting block's fields, and the same columns of a configured block (EntDB).
template <class Block> void countingTextItems(trelmo::RecordItems& items, Block& block) {
    items.text(block.BBNAME, {.key = "BBNAME"});
    items.text(block.BLNAME, {.key = "BLNAME"});
    items.text(block.BUNIT, {.key = "BUNIT"});
    items.text(block.BSMODE, {.key = "BSMODE"});
    items.text(block.BPLNOTE, {.key = "BPLNOTE"});
    items.text(block.BPLMODE, {.key = "BPLMODE"});
}

} // namespace lunmar
