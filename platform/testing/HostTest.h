#pragma once
// Common ground for tests that drive the host: the process-wide host objects start each test empty
// (no document, no module, an empty transcript and input queue) and are left so.

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/ModuleLoader.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"
#include "shared/InputQueue.h"

#include <gtest/gtest.h>

#include <string>

namespace cad {
class HostLoop;
}

namespace testsupport {

// The test module folder: the test-only modules with links to the system's modules and the platform
// (cmake/Targets.cmake); the host's module folder while a HostTest runs.
inline const std::string kModuleFolder = CAD_TEST_MODULE_DIR;

// Resets every host service (see shared/HostServices.h): unloads every module, closes every document,
// empties the input queue and the transcript, and so on; then sets the module folder to kModuleFolder.
void resetHost();

// Parses a script (a parse error fails the test) and runs it in the loop: "" when it ran to the
// end, else "<line>: <message>" of the item that failed.
std::string runScript(cad::HostLoop& loop, const std::string& script);

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { resetHost(); }
    void TearDown() override { resetHost(); }
};

} // namespace testsupport
