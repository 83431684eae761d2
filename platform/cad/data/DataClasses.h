#pragma once
// Registration of the data-table and group classes with the class registry, so drawing files can
// name them. Registering again is harmless.

#include "cad/Status.h"

namespace cad {

// Registers DataTable and Group; the first failure comes back.
Status registerDataClasses();

} // namespace cad
