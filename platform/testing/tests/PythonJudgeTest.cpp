// The independent readers the tests check written files with: a test without its reader skips
// itself on a developer's machine, but fails where CI runs, so a check never goes missing unseen.

#include "testing/PythonScript.h"

#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears CI for the length of a test.
class ScopedCi {
public:
    explicit ScopedCi(const char* value) {
        if (const char* old = std::getenv("CI"))
            m_old = old;
        value ? ::setenv("CI", value, 1) : ::unsetenv("CI");
    }
    ~ScopedCi() { m_old ? ::setenv("CI", m_old->c_str(), 1) : ::unsetenv("CI"); }

private:
    std::optional<std::string> m_old;
};

TEST(PythonJudgeTest, AnInstalledReaderIsThere) {
    const ScopedCi ci("true");
    EXPECT_TRUE(testsupport::hasPythonModule("json"));
}

TEST(PythonJudgeTest, AMissingReaderFailsTheTestWhereCiRuns) {
    const ScopedCi ci("true");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(testsupport::hasPythonModule("no_such_reader_module")),
                            "no_such_reader_module");
}

TEST(PythonJudgeTest, AMissingReaderOnlySkipsElsewhere) {
    const ScopedCi ci(nullptr);
    EXPECT_FALSE(testsupport::hasPythonModule("no_such_reader_module"));
}

} // namespace
