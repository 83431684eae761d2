#pragma once
// Common ground for tests that drive the host: the process-wide host objects start each test empty
// (no document, no module, an empty transcript and input queue) and are left so.

#include "cad/session/DocumentManager.h"
#include "cad/session/ModuleLoader.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"
#include "shared/InputQueue.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The folder the build puts every module in, beside the platform; the host's module folder while a
// HostTest runs.
inline const std::string kModuleFolder = CAD_TEST_MODULE_DIR;

// Unloads every module, closes every document and empties the input queue and the transcript.
void resetHost();

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { resetHost(); }
    void TearDown() override { resetHost(); }
};

} // namespace testsupport
