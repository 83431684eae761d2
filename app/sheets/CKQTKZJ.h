#pragma once
// The frame builder of KQCRTK: the frame block fitted to the sheet, a reference of it dragged into
// place at the drawing scale, and the reference tagged with the frame's data.

#include "app/sheets/TKFrameData.h"

#include "cad/ObjectId.h"

#include <string>

class CKQTKZJ {
public:
    virtual ~CKQTKZJ() = default;

    // The block name (see FrameBlockName), its border fitted, the reference inserted at the scale
    // and dragged by the user, then tagged; false when the insertion failed or was cancelled, with
    // nothing tagged.
    bool Build();
    // The name of the definition the frame uses: the built name, unless frames already use that
    // definition at another sheet size (a custom long side), which then stays as it is and the
    // frame gets a definition of its own, named with "_" and the long side.
    std::string FrameBlockName() const;

    TKFrameData m_data;
    cad::ObjectId m_ref;
    std::string m_blockName;
};

// KQCRTK: the frame dialog, and on OK the frame built, its attribute values stored as the next
// frame's defaults and written into the frame with its "BL" and "TZINFO" texts.
void RunTKCreate();
