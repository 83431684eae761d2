#pragma once
// The independent DXF reader and writer (ezdxf) for the DXF tests.

#include "testing/PythonScript.h"

#include <string>

namespace testsupport {

// Whether ezdxf is installed (python3-ezdxf); the tests that use it skip themselves without it.
inline bool hasEzdxf() {
    return hasPythonModule("ezdxf");
}

// The start of a script that reads the DXF file its argument names, with its audit's findings
// printed as lines "audit: <message>"; the rest of the script looks at `doc`.
inline const std::string kReadAndAudit = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for entry in auditor.fixes + auditor.errors:
    print('audit:', entry.message)
)";

} // namespace testsupport
