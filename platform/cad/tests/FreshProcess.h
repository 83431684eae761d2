#pragma once
// Runs one test of the current test program in a new process, so that what it reads comes from
// files alone: nothing registered or cached in this process reaches it. The test named is
// normally a DISABLED_ one that only makes sense when called this way.

#include <string>

namespace cadtest {

// Runs `suite.name` with the environment variable `variable` set to `value`; returns true when
// the test ran, passed and called confirmChecked(value) at its end.
bool runInFreshProcess(const std::string& testName, const std::string& variable, const std::string& value);

// Called by a test run this way when all its checks are done.
void confirmChecked(const std::string& value);

// A new empty folder under the system's temporary folder.
std::string makeTempFolder(const std::string& prefix);

} // namespace cadtest
