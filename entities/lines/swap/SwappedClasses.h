#pragma once
// The five classes swapped for marked references while a drawing is written: the type the swap
// selects, the mark of their references, and the two directions.

#include "cad/ObjectId.h"

#include <cstddef>
#include <span>

namespace pardel {

struct SwappedClass {
    // The DXF type of the entities swapped.
    const char* dxfName;
    // The extended-data application that marks their references.
    const char* mark;
    // The reference made for the entity (the entity erased), or a null id when it stays.
    cad::ObjectId (*swapOut)(cad::ObjectId entity);
    // The entity built from the marked reference (the reference erased), or a null id when it stays.
    cad::ObjectId (*restore)(cad::ObjectId reference);
};

// Equipment references, trays, broadcast lines, leaders, connection lines: the order of the editor
// reactor's lists, of the restore and of the rebuild.
std::span<const SwappedClass> swappedClasses();

// The order the swap takes them in, as indexes into swappedClasses(): equipment references, then
// broadcast lines before trays, then leaders and connection lines.
inline constexpr std::size_t kSwapOrder[] = {0, 2, 1, 3, 4};

} // namespace pardel
