#pragma once
// Whether an independent judge of written files (a reader, a renderer) is there: a test without its
// judge skips itself on a developer's machine, but fails where CI runs the tests (CI set), so a check
// never goes missing unseen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testsupport {

// Whether the judge is there; where it is not and CI runs the tests, a failure saying what is missing.
inline bool judgeIsThere(bool there, const std::string& missing) {
    if (!there && std::getenv("CI"))
        ADD_FAILURE() << missing;
    return there;
}

} // namespace testsupport
