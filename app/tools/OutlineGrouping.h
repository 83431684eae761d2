#pragma once
// KQCRblk: the designer selects one drawn symbol, an outline (a lightweight polyline) with its
// texts; every outline of the drawing of the same shape holding the same texts in the same places
// becomes, with those texts, an anonymous group.

#include "cad/ObjectId.h"

#include <string>
#include <vector>

// One text of a symbol: how far its insertion point lies from the outline's first vertex, its plain
// text and its id.
struct OutlineText {
    double distance = 0;
    std::string text;
    cad::ObjectId id;
};

void KQCRblk();
