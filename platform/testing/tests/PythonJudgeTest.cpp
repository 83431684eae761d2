// The independent readers the tests check written files with: a test without its reader skips
// itself on a developer's machine, but fails where CI runs, so a check never goes missing unseen.

#include "testing/PythonScript.h"
#include "testing/ScopedEnvironment.h"

#include <gtest/gtest-spi.h>

namespace {

using testsupport::ScopedEnvironment;

TEST(PythonJudgeTest, AnInstalledReaderIsThere) {
    const ScopedEnvironment ci("CI", "true");
    EXPECT_TRUE(testsupport::hasPythonModule("json"));
}

TEST(PythonJudgeTest, AMissingReaderFailsTheTestWhereCiRuns) {
    const ScopedEnvironment ci("CI", "true");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(testsupport::hasPythonModule("no_such_reader_module")),
                            "no_such_reader_module");
}

TEST(PythonJudgeTest, AMissingReaderOnlySkipsElsewhere) {
    const ScopedEnvironment ci("CI", nullptr);
    EXPECT_FALSE(testsupport::hasPythonModule("no_such_reader_module"));
}

} // namespace
