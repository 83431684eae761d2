#pragma once
// An exported helper that nothing in the system calls: the user places the ceiling speaker outlet
// box as an equipment reference, and the object the helper holds gets the mark "DEVERERE".

#include "cad/ObjectId.h"

class FCRefData {
public:
    // The object the mark goes on; null after construction, and nothing sets it.
    cad::ObjectId id;

    // The user drags "301-吸顶喇叭出线盒" of the project's "ZARADODI.dwg" into place (rotation 0,
    // scale 1) and it becomes an equipment reference; once placed, "DEVERERE" = "1" is written
    // through the extended-data service on `id` (nothing happens for the null id). 1 when
    // placed, else 0.
    int draw();
};
