#pragma once
// The database's record of one object id: which database, which handle, and the object itself.
// Slots live as long as their database, so ids stay comparable after erasure.

#include "cad/ObjectId.h"

#include <memory>

namespace cad {

class DbObject;

struct ObjectSlot {
    Database* database = nullptr;
    Handle handle;
    // Null for a handle that was referred to but whose object never arrived.
    std::unique_ptr<DbObject> object;
};

} // namespace cad
