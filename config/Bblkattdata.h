#pragma once
// One block's attribute set: a number and two lists of records, kept in "kqcfg.ini" under section
// "KQBLKATT" with the block name as key. Text form: number&attribute records&line records&, each
// record followed by "|".

#include "config/BFileBase.h"
#include "config/Battdata.h"

#include <string>
#include <vector>

class Bblkattdata : public BFileBase {
public:
    // Section "KQBLKATT", the key (like the block name) still empty.
    Bblkattdata();

    // Builds the set's text into `text` and returns it. A record that has no text form leaves
    // `text` as it was.
    std::string class2str();
    // Rebuilds the number and both lists from `text` when it splits on "&" into exactly three
    // pieces; otherwise nothing changes. Every list piece gives a record, parsed or not.
    void str2class();

    std::vector<Battdata> attributes;
    std::vector<BLinedata> lines;
    std::string blockName;
    int number = 0;
    // Separates the number and the two lists.
    std::string listSeparator;
};
