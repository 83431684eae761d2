#pragma once
// Registration of the basic entity classes with the class registry; Entity must be registered
// first. The drawing-file reader finds these classes by name, so they are registered at start-up.

#include "cad/Status.h"

namespace cad {

// Registers every basic entity class, parents before children; the first failure comes back.
Status registerBasicEntityClasses();

} // namespace cad
