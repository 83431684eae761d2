#pragma once
// The frame attributes: attribute values of drawing frames that the application's frame dialog keeps
// as defaults, with two texts of that dialog. Kept only as the INI value of section "KQTKATT".

#include "config/BFileBase.h"
#include "config/DeclaredRecord.h"
#include "toolkit/RecordItems.h"

#include <string>
#include <vector>

// One attribute. Text form: name;value;
class KQtkatt : public lunmar::TextRecord<KQtkatt> {
public:
    // The fields once, in text order: the text form walks them. The text reads back only from
    // exactly two pieces.
    void items(trelmo::RecordItems& items);

    // The attribute tag.
    std::string name;
    std::string value;
    std::string text;
    cad::StringArray row;
};

class KQtkattarr : public BFileBase {
public:
    KQtkattarr();

    // frameText|scaleText| followed by every attribute's text and "|", leaving out attributes whose
    // name and value are both empty. A text or attribute that has no text form leaves `text` as it
    // was.
    std::string class2str();
    // With more than two pieces: the two texts, then one attribute per further piece (also for
    // pieces that do not parse). With two or fewer the texts keep their values and no attribute is
    // read. An empty text gives no attributes.
    void str2class();

    // Two choices of the frame dialog; it uses `scaleText` as a scale when it reads as a non-zero
    // number.
    std::string frameText;
    std::string scaleText;
    std::vector<KQtkatt> records;
};
