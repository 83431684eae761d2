// What links Lunmar finds its headers as "config/<name>.h", and nothing else of the source tree
// through Lunmar: a header of another folder is not reachable by a path from the source root.

#include <gtest/gtest.h>

namespace {

#if __has_include("config/DbBase.h")
constexpr bool kOwnHeaderFound = true;
#else
constexpr bool kOwnHeaderFound = false;
#endif

#if __has_include("base/services/KQSQL.h") || __has_include("platform/cad/ObjectId.h")
constexpr bool kSourceRootReachable = true;
#else
constexpr bool kSourceRootReachable = false;
#endif

TEST(IncludeFolders, LunmarPublishesItsOwnHeadersAndNotTheSourceRoot) {
    EXPECT_TRUE(kOwnHeaderFound);
    EXPECT_FALSE(kSourceRootReachable);
}

} // namespace
