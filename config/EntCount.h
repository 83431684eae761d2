#pragma once
// One block of the counting-block table, with the texts the statistics tables print for it. Member
// order is part of the interface.

#include "cad/Vocabulary.h"
#include "config/RecordFields.h"

#include <string>

class EntCount {
public:
    // BBNAME;BLNAME;BUNIT;BSMODE;BPLNOTE;BPLMODE;
    std::string class2str();
    // Reads the fields back only from exactly six pieces.
    void str2class();
    void db2class();
    cad::StringArray class2db();
    // The fields in column order, which the text form, the row and the table's columns walk.
    static const lunmar::RecordFields<EntCount>& fieldTable();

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
