#pragma once
// The families swapped for marked references while a drawing is written (those whose traits carry
// a mark), in the orders their traits give.

#include "entities/PardelFamily.h"

#include <cstddef>
#include <span>

namespace pardel {

// Equipment references, trays, broadcast lines, leaders, connection lines: the order of the editor
// reactor's lists, of the restore and of the rebuild.
std::span<const Family* const> swappedFamilies();

// The order the swap takes them in, as indexes into swappedFamilies(): equipment references, then
// broadcast lines before trays, then leaders and connection lines.
std::span<const std::size_t> swapOrder();

} // namespace pardel
