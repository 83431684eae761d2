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
// printed as lines "audit: <message>", and before them every entity that names a dimension style the
// file lacks (which the audit swaps for Standard for a dimension and leaves for the other kinds);
// the rest of the script looks at `doc`.
inline const std::string kReadAndAudit = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for block in doc.blocks:
    for e in block:
        if e.dxf.hasattr('dimstyle') and not doc.dimstyles.has_entry(e.dxf.dimstyle):
            print('audit:', str(e), 'names the dimension style', e.dxf.dimstyle, 'the file lacks')
auditor = doc.audit()
for entry in auditor.fixes + auditor.errors:
    print('audit:', entry.message)
)";

// What the scripts comparing a drawing written out with the one read in start from: the drawing read
// in (drawing.dxf beside the argument) as `source`, and `r`, a point rounded for comparing.
inline const std::string kReadSource = R"(
import os
from ezdxf import bbox
from ezdxf.math import Vec3
source = ezdxf.readfile(os.path.join(os.path.dirname(sys.argv[1]), 'drawing.dxf'))
def r(v):
    return tuple(round(c, 4) + 0 for c in Vec3(v))
)";

} // namespace testsupport
