#pragma once
// Runs one test of the current test program in a new process, so that what it reads comes from
// files alone: nothing registered or cached in this process reaches it. The test named is
// normally a DISABLED_ one that only makes sense when called this way.

#include <string>

namespace testsupport {

// Runs `suite.name` with the environment variable `variable` set to `value`; returns true when
// the test ran, passed and called confirmChecked(value) at its end.
bool runInFreshProcess(const std::string& testName, const std::string& variable, const std::string& value);

// Called by a test run this way when all its checks are done.
void confirmChecked(const std::string& value);

} // namespace testsupport
