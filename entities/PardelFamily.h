#pragma once
// An entity family of the module: its class's DXF name and registration, the double-click edit
// that opens its dialog, and for the families swapped for marked block references while a drawing
// is written, the two directions of the swap and the family's places in the orders they run in.
// Each family's record stands beside its class; start-up, unload, the save swap and the rebuild
// walk the one list of them (families()).

#include "cad/ObjectId.h"
#include "cad/Status.h"

namespace pardel {

struct FamilySwap {
    // Where the family stands in the order the swap takes the families in, and in the order of the
    // restore after a save and of the rebuild of an opened or pasted drawing.
    struct Places {
        int swap = 0;
        int restore = 0;
    };
    // The extended-data application that marks the family's references; null when the family is
    // not swapped.
    const char* mark = nullptr;
    // The reference made for the entity (the entity erased), or a null id when it stays.
    cad::ObjectId (*swapOut)(cad::ObjectId entity) = nullptr;
    // The entity built from the marked reference (the reference erased), or a null id when it stays.
    cad::ObjectId (*restore)(cad::ObjectId reference) = nullptr;
    Places places = {};
};

struct Family {
    const char* dxfName;
    // The class's registration and removal (rxInit, rxUninit).
    cad::Status (*init)();
    void (*uninit)();
    // The double-click edit extension, made and attached to the class at start-up, detached and
    // destroyed at unload; null when double-clicking does nothing special.
    void (*attachDoubleClick)() = nullptr;
    void (*detachDoubleClick)() = nullptr;
    FamilySwap swap = {};
};

} // namespace pardel
