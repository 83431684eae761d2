#pragma once
// The title-block attribute rows of a frame: tag, prompt and value per non-constant attribute
// definition of the frame block, in definition order, with the two defaults the frame dialog keeps
// beside the values (frame type and scale). The defaults live in the configuration store's frame
// attributes, saved in "kqcfg.ini".

#include "cad/ObjectId.h"

#include <string>
#include <vector>

struct TKAttRow {
    std::string tag;
    std::string prompt;
    std::string value;
};

class TKAttList {
public:
    std::vector<TKAttRow> rows;
    // The frame type and the scale ("%.f") the frame dialog starts with.
    std::string frameType;
    std::string scale;

    // The rows of the named definition with the stored default values, leaving out "BL" (which the
    // frame's scale gives), and the two stored defaults; false when the working drawing has no
    // definition of that name.
    bool LoadFromBlock(const std::string& blockName);
    // The rows of the reference's definition with the reference's attribute texts (empty where it
    // has none); false, with no rows, when the id is no block reference.
    bool ReadFromRef(cad::ObjectId ref);
    // Sets every attribute of the reference whose tag has a row to the row's value; of two rows of
    // one tag the later wins.
    void WriteToRef(cad::ObjectId ref) const;
    // Stores the two defaults and every row's value (replacing the first stored value of the tag,
    // else appending one) and writes the frame attributes to their INI section.
    void SaveDefaults() const;
};
