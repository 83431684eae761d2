#pragma once
// Shared set-up of the editor's tests: each test starts with the host empty (no document) and the
// host's default variables.

#include "testing/HostTest.h"

namespace testsupport {

class EditorTest : public HostTest {
protected:
    void SetUp() override;
};

} // namespace testsupport
