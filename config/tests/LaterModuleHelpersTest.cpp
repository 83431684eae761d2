// Modules are opened with global binding, so a helper name Trelmo or Lunmar exports would take the
// calls a later module makes to its own helper of that name. Their helpers live in namespaces of
// their own module, and a later module's calls reach its own helpers.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

TEST(LaterModuleHelpers, ALaterModuleCallsItsOwnHelpersOfTheSameNames) {
    // Lunmar, and Trelmo with it, are in the process already, as when the host loaded them first.
    void* lunmar = dlopen("lunmarR16.arx", RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD);
    ASSERT_NE(lunmar, nullptr);
    dlclose(lunmar);
    const std::string path = std::string(LATER_MODULE_DIR) + "/LaterHelpersModule.arx";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* probe : {"laterTrimmedIsOwn", "laterScaleAnswerIsOwn", "laterQuoteIdentifierIsOwn",
                              "laterDefaultConduitsIsOwn", "laterSplitIsOwn"}) {
        const auto isOwn = reinterpret_cast<int (*)()>(dlsym(module, probe));
        ASSERT_NE(isOwn, nullptr) << probe;
        EXPECT_EQ(isOwn(), 1) << probe;
    }
    dlclose(module);
}

} // namespace
