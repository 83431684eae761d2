// The pop back to the resource module that was current before the caller's push.

#include "entities/PardelResources.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using cad::Status;

TEST(PopResourceHandle, RestoresThePreviousModuleAndRefusesAnUnbalancedPop) {
    const std::size_t depth = os::resourceStackDepth();
    os::pushResourceModule(os::resourceModule("Pardel.arx"));
    EXPECT_EQ(PopResourceHandle(), Status::Ok);
    EXPECT_EQ(os::resourceStackDepth(), depth);
    if (depth == 0) {
        EXPECT_EQ(PopResourceHandle(), Status::NotApplicable);
    }
}

} // namespace
