/*
 * Derives, once, the families that carry a swap mark and the order the swap takes them in, both
 * from the families' own traits. Function-local statics build each list on first call, so the
 * indexes of swapOrder always refer to the one swappedFamilies list.
 */
#include "entities/lines/swap/SwappedClasses.h"

#include "entities/PardelTables.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace pardel {

std::span<const Family* const> swappedFamilies() {
    static const std::vector<const Family*> swapped = [] {
        std::vector<const Family*> list;
        std::ranges::copy_if(families(), std::back_inserter(list),
                             [](const Family* family) { return family->swap.mark != nullptr; });
        // Sorting by the restore place makes the slot order the restore order.
        std::ranges::sort(list, {}, [](const Family* family) { return family->swap.places.restore; });
        return list;
    }();
    return swapped;
}

std::span<const std::size_t> swapOrder() {
    static const std::vector<std::size_t> order = [] {
        const auto swapped = swappedFamilies();
        std::vector<std::size_t> slots(swapped.size());
        std::iota(slots.begin(), slots.end(), std::size_t{0});
        // Slots are sorted by swap place: if the restore order is A, B, C with swap places 2, 0,
        // 1, the order becomes 1, 2, 0.
        std::ranges::sort(slots, {}, [&](std::size_t slot) { return swapped[slot]->swap.places.swap; });
        return slots;
    }();
    return order;
}

} // namespace pardel
