#pragma once
// The two kinds of records of a block's attribute set. No module reads their fields: the store only
// carries them, so they are named by position; their order, types and text forms are fixed.

#include "config/DeclaredRecord.h"
#include "toolkit/RecordItems.h"

#include <string>

namespace lunmar {
// A set joins its number and its two lists with "&", which no field of their records may hold.
inline constexpr RecordFields kAttributeSetRecord(ExtraPieces::Refused, "&");
} // namespace lunmar

// Text form "%s;%s;%d;%d;%d;%d;%s;%d;%s;%d;%s;".
class Battdata : public lunmar::TextRecord<Battdata, lunmar::kAttributeSetRecord> {
public:
    // The fields once, in text order: the text form walks them. The text reads back only from
    // exactly eleven pieces.
    void items(trelmo::RecordItems& items);

    std::string field1;
    std::string field2;
    int field3 = 0;
    int field4 = 0;
    int field5 = 0;
    int field6 = 0;
    std::string field7;
    int field8 = 0;
    std::string field9;
    int field10 = 0;
    std::string field11;
    std::string text;
};

// Text form "%s;%d;%d;%d;%d;%d;%d;%s;".
class BLinedata : public lunmar::TextRecord<BLinedata, lunmar::kAttributeSetRecord> {
public:
    // The fields once, in text order: the text form walks them. The text reads back only from
    // exactly eight pieces.
    void items(trelmo::RecordItems& items);

    std::string field1;
    int field2 = 0;
    int field3 = 0;
    int field4 = 0;
    int field5 = 0;
    int field6 = 0;
    int field7 = 0;
    std::string field8;
    std::string text;
};
