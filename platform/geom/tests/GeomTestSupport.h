#pragma once
// A matcher for the tolerant comparison of geometry values, which fail as GeomPrinting.h prints them.

#include "testing/GeomPrinting.h"

#include <gmock/gmock.h>

namespace testsupport {

// Equal under the global tolerance.
MATCHER_P(IsNear, expected, "is within tolerance of " + ::testing::PrintToString(expected)) {
    return arg.isEqualTo(expected);
}

} // namespace testsupport
