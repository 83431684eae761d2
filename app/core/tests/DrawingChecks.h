#pragma once
// Checks of the working drawing as a user or another program sees it: the groups it holds, and
// what ezdxf's audit finds to fix in it once it is written as a DXF file.

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

namespace testsupport {

// The working drawing's groups in the group dictionary's order, each as its members in order
// (erased members left out).
std::vector<cad::ObjectIdArray> drawingGroups();

// Whether ezdxf is installed (python3-ezdxf); the checks that use it skip themselves without it.
bool hasEzdxf();
// Writes the working drawing as a DXF file in a scratch folder and reads it with ezdxf: the
// messages of its audit's fixes and errors, one line each ("fix: ..." or "error: ..."); empty when
// it finds nothing. A file that is not written or not read fails the test.
std::string dxfAuditFindings();

} // namespace testsupport
