#pragma once
// PubCom: the erase operations that go with the selection object. A class of static functions.

#include "cad/Vocabulary.h"

class PubCom {
public:
    PubCom() = delete;

    // Erases every object of the array that opens for write; the others are skipped silently.
    static void del(cad::ObjectIdArray ids);
    // Erases the object when it opens for write.
    static void del(cad::ObjectId id);
};
