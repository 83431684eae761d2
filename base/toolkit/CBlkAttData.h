#pragma once
// CBlkAttData: the value record of one attribute of a block reference or one attribute definition of
// a block, as the attribute operations of CKQBlkAtt hand them out and take them in. The member order
// is part of the interface: callers reach the members directly.

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <string>

class CBlkAttData {
public:
    std::string tag;
    std::string text;       // the attribute's text, or the definition's default text
    std::string prompt;     // a definition's prompt; empty for attributes
    geom::Point3d position; // a definition's insertion position; the origin for attributes
    cad::ObjectId id;
};
