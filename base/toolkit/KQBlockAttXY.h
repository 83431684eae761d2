#pragma once
// KQBlockAttXY: one group of an attribute layout (see CKQBlkAtt::MoveAllTag): how the group is laid
// out and the tags of its attributes in layout order. The member order is part of the interface.

#include "cad/Vocabulary.h"

class KQBlockAttXY {
public:
    int mode = 0;
    cad::StringArray tags;
};
