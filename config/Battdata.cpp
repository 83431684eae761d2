#include "config/Battdata.h"

#include "config/RecordText.h"
#include "toolkit/KQT.h"

#include "os/NumberText.h"

namespace {
// A set joins its number and its two lists with "&".
constexpr std::string_view kListSeparator = "&";

std::string int2str(int value) {
    return KQT::int2str(value);
}
} // namespace

std::string Battdata::class2str() {
    return lunmar::recordtext::format({field1, field2, int2str(field3), int2str(field4), int2str(field5),
                                       int2str(field6), field7, int2str(field8), field9, int2str(field10),
                                       field11},
                                      text, kListSeparator);
}

void Battdata::str2class() {
    const auto pieces = lunmar::recordtext::pieces(text, 11);
    if (!pieces)
        return;
    const cad::StringArray& p = *pieces;
    field1 = p[0];
    field2 = p[1];
    field3 = os::parseInt(p[2]);
    field4 = os::parseInt(p[3]);
    field5 = os::parseInt(p[4]);
    field6 = os::parseInt(p[5]);
    field7 = p[6];
    field8 = os::parseInt(p[7]);
    field9 = p[8];
    field10 = os::parseInt(p[9]);
    field11 = p[10];
}

std::string BLinedata::class2str() {
    return lunmar::recordtext::format({field1, int2str(field2), int2str(field3), int2str(field4),
                                       int2str(field5), int2str(field6), int2str(field7), field8},
                                      text, kListSeparator);
}

void BLinedata::str2class() {
    const auto pieces = lunmar::recordtext::pieces(text, 8);
    if (!pieces)
        return;
    const cad::StringArray& p = *pieces;
    field1 = p[0];
    field2 = os::parseInt(p[1]);
    field3 = os::parseInt(p[2]);
    field4 = os::parseInt(p[3]);
    field5 = os::parseInt(p[4]);
    field6 = os::parseInt(p[5]);
    field7 = os::parseInt(p[6]);
    field8 = p[7];
}
