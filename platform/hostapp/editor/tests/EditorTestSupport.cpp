/*
 * Runs the host's set-up for each editor test, then restores default variables.
 */
#include "EditorTestSupport.h"

#include "hostapp/editor/SysVarTable.h"

namespace testsupport {

void EditorTest::SetUp() {
    HostTest::SetUp();
    cad::SysVarTable::instance().resetToDefaults();
}

} // namespace testsupport
