// The pop back to the resource module that was current before the caller's push.

#include "entities/PardelResources.h"

#include <gtest/gtest.h>

namespace {

using cad::Status;

TEST(PopResourceHandle, RestoresThePreviousModuleAndRefusesAnUnbalancedPop) {
    // The refusal is only seen from an empty stack, where no test before this one left a push.
    ASSERT_EQ(os::resourceStackDepth(), 0u);
    const os::ResourceModule* before = &os::currentResourceModule();
    os::pushResourceModule(os::resourceModule("Pardel.arx"));
    EXPECT_EQ(PopResourceHandle(), Status::Ok);
    EXPECT_EQ(&os::currentResourceModule(), before);
    EXPECT_EQ(os::resourceStackDepth(), 0u);
    EXPECT_EQ(PopResourceHandle(), Status::NotApplicable);
    EXPECT_EQ(os::resourceStackDepth(), 0u);
}

} // namespace
