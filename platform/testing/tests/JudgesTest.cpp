// The independent judges the tests check written files with (Python's readers, pdftoppm): a test
// without its judge skips itself on a developer's machine, but fails where CI runs, so a check never
// goes missing unseen.

#include "testing/PageChecks.h"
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

// pdftoppm goes missing where the search path finds no program at all.
TEST(PdftoppmJudgeTest, AMissingRendererFailsTheTestWhereCiRuns) {
    const ScopedEnvironment ci("CI", "true");
    const ScopedEnvironment path("PATH", "/nonexistent");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(testsupport::hasPdftoppm()), "pdftoppm (poppler-utils)");
}

TEST(PdftoppmJudgeTest, AMissingRendererOnlySkipsElsewhere) {
    const ScopedEnvironment ci("CI", nullptr);
    const ScopedEnvironment path("PATH", "/nonexistent");
    EXPECT_FALSE(testsupport::hasPdftoppm());
}

} // namespace
