#pragma once
// A working drawing holding one entity of every basic kind, each with its fields away from their
// defaults (the entity tests' own table of kinds): what entity lists and filter lists act on.

#include "cad/Database.h"

#include <vector>

namespace fuzz {

struct KindsDrawing {
    KindsDrawing();
    cad::Database db;
    std::vector<cad::ObjectId> entities;
    // Every object of the drawing (tables and records included), in handle order.
    std::vector<cad::ObjectId> objects;
};

} // namespace fuzz
