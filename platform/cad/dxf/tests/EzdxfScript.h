#pragma once
// The independent DXF reader and writer (ezdxf) for the DXF tests.

#include "cad/Database.h"
#include "cad/dxf/DxfFile.h"
#include "testing/PythonScript.h"

#include <memory>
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

// The drawing the ezdxf script writes to the path it is given (drawing.dxf in the folder), read in as
// DXFIN reads it into `read`; left null, the test skipped or failed, when there is none.
inline void readTheirDrawing(const TempFolder& folder, const std::string& makeDrawing,
                             std::unique_ptr<cad::Database>& read) {
    if (!hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const ScriptRun made = runPython(folder, makeDrawing, folder / "drawing.dxf");
    ASSERT_EQ(made.status, 0) << made.output;
    std::string message;
    ASSERT_EQ(cad::readDxfFile(folder / "drawing.dxf", read, message), cad::Status::Ok) << message;
}

// The drawing saved as drawing.dwg in the folder and opened again into `reopened`, an empty drawing.
inline void saveAndReopen(cad::Database& drawing, const TempFolder& folder, cad::Database& reopened) {
    ASSERT_EQ(drawing.saveAs(folder / "drawing.dwg"), cad::Status::Ok);
    ASSERT_EQ(reopened.readDwgFile(folder / "drawing.dwg"), cad::Status::Ok);
}

} // namespace testsupport
