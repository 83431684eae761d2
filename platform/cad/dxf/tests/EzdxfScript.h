#pragma once
// The independent DXF reader and writer (ezdxf) for the DXF tests.

#include "testing/PythonScript.h"

namespace testsupport {

// Whether ezdxf is installed (python3-ezdxf); the tests that use it skip themselves without it.
inline bool hasEzdxf() {
    return hasPythonModule("ezdxf");
}

} // namespace testsupport
