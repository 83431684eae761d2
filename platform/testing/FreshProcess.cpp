/*
 * Runs one named test of this same executable in a forked child with one environment variable set.
 * The test is judged by the child's exit status together with a mark file that the test writes
 * through confirmChecked.
 */
#include "FreshProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

bool runInFreshProcess(const std::string& testName, const std::string& variable, const std::string& value) {
    pid_t child = fork();
    if (child == 0) {
        setenv(variable.c_str(), value.c_str(), 1);
        std::string filter = "--gtest_filter=" + testName;
        // /proc/self/exe runs the current executable again; the filter selects the test, and
        // disabled tests are allowed to run.
        execl("/proc/self/exe", "test", filter.c_str(), "--gtest_also_run_disabled_tests", "--gtest_brief=1",
              static_cast<char*>(nullptr));
        // This is reached only when execl fails; _exit ends the child without running this
        // process's exit handlers.
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    // A filter that matches nothing passes too: the mark shows the test really ran.
    std::string mark = value + ".checked";
    bool ran = std::filesystem::exists(mark);
    // The mark is removed so that a later run cannot see this run's mark.
    std::filesystem::remove(mark);
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void confirmChecked(const std::string& value) {
    if (!::testing::Test::HasFailure())
        writeBytes(value + ".checked", "ok\n");
}

} // namespace testsupport
