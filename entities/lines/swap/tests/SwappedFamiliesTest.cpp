// The families the save swap takes, as their traits list them: which they are, the order of the
// restore and rebuild, and the order of the swap, written out.

#include "entities/lines/swap/SwappedClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pardel::swappedFamilies;

TEST(SwappedFamilies, RestoreEquipmentTraysBroadcastLinesLeadersConnectionLinesInThatOrder) {
    std::vector<std::string> names, marks;
    for (const pardel::Family* family : swappedFamilies()) {
        names.push_back(family->dxfName);
        marks.push_back(family->swap.mark);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"KQNINSERT", "FCQJLINE", "FCPASLINE", "FNCLEADER", "KQGPLINE"}));
    EXPECT_EQ(marks,
              (std::vector<std::string>{"KQBLKCOPY", "KQQJCOPY", "KQPASCOPY", "KQLEADCOPY", "KQGLINECOPY"}));
}

TEST(SwappedFamilies, SwapBroadcastLinesBeforeTrays) {
    std::vector<std::string> order;
    for (std::size_t slot : pardel::swapOrder())
        order.push_back(swappedFamilies()[slot]->dxfName);
    EXPECT_EQ(order,
              (std::vector<std::string>{"KQNINSERT", "FCPASLINE", "FCQJLINE", "FNCLEADER", "KQGPLINE"}));
}

} // namespace
