// The module phase measures sessions that do what they say: each family's session, run as the
// benchmark runs it, leaves the drawing with the entities it made after every step; the paste adds
// a copy of each and U takes it back.

#include "ModuleSession.h"
#include "ChildProcess.h"
#include "ModuleFamilies.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bench;

constexpr std::int64_t kEntities = 5;

class ModuleSessionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ModuleSessionTest, EveryStepLeavesTheEntitiesItMade) {
    testsupport::TempFolder folder;
    const auto reported =
        runChild({MODULE_BENCH, "--child", GetParam(), std::to_string(kEntities), folder / "session", "cpu"});
    ASSERT_TRUE(reported) << "the session failed";
    for (const std::string& step : sessionStepNames()) {
        const std::int64_t expected = step == "PASTECLIP" ? 2 * kEntities : kEntities;
        const auto count = reported->find(step + "_count");
        ASSERT_NE(count, reported->end()) << step;
        EXPECT_EQ(count->second, std::to_string(expected)) << "after " << step;
    }
}

std::vector<std::string> familyNames() {
    std::vector<std::string> names;
    for (const ModuleFamily& family : moduleFamilies())
        names.push_back(family.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Families, ModuleSessionTest, ::testing::ValuesIn(familyNames()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

} // namespace
