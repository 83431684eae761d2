/*
 * Tests the resource module stack. resourceModule finds or makes a module by name, ignoring case,
 * and ResourceScope makes a module current for its lifetime. findResource looks only in the
 * current module, while searchResource goes on through the others. Popping an empty stack is
 * refused, and the base module named "cadhost" stays current.
 */
#include "os/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourcesTest, TheCurrentModuleIsTheOnePushedLast) {
    os::ResourceModule& library = os::resourceModule("Library.arx");
    library.add("image", 7, {1, 2, 3});
    os::ResourceModule& app = os::resourceModule("App.arx");
    const std::size_t depth = os::resourceStackDepth();
    {
        os::ResourceScope scope(app);
        EXPECT_EQ(&os::currentResourceModule(), &app);
        EXPECT_EQ(os::findResource("IMAGE", 7), nullptr) << "find looks in the current module only";
        ASSERT_NE(os::searchResource("IMAGE", 7), nullptr) << "the search goes on through the other modules";
        EXPECT_EQ(*os::searchResource("IMAGE", 7), (std::vector<std::uint8_t>{1, 2, 3}));
        os::ResourceScope inner(library);
        EXPECT_NE(os::findResource("Image", 7), nullptr);
    }
    // Leaving both scopes pops exactly the two modules they pushed.
    EXPECT_EQ(os::resourceStackDepth(), depth);
    EXPECT_EQ(&os::resourceModule("library.ARX"), &library);
}

TEST(ResourcesTest, AnUnbalancedPopIsRefused) {
    while (os::resourceStackDepth() > 0)
        os::popResourceModule();
    EXPECT_FALSE(os::popResourceModule());
    EXPECT_EQ(os::currentResourceModule().name(), "cadhost");
}

} // namespace
