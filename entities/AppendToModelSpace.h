#pragma once
// Appending a new entity to model space of the working drawing.

#include "cad/ObjectId.h"
#include "cad/Status.h"

namespace cad {
class Entity;
}

// Appends the new entity to model space of the working drawing, then closes the record and the
// entity. Ok when the entity received an id (written to `id`), NotInDatabase when it did not. When
// the block table or model space does not open, that status comes back at once and the entity is
// left open and unappended (NoDatabase without a working drawing); `id` is null then.
cad::Status AppendToModelSpace(cad::Entity* entity, cad::ObjectId& id);
