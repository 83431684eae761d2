/*
 * Runs the host's own set-up first, then restores default variables.
 */
#include "EditorTestSupport.h"

#include "cad/editor/SysVarTable.h"

namespace testsupport {

void EditorTest::SetUp() {
    HostTest::SetUp();
    cad::SysVarTable::instance().resetToDefaults();
}

} // namespace testsupport
