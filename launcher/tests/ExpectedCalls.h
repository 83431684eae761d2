#pragma once
// The automation log of korva's calls on the host, from the connection's property on, when it types
// the load command for the application file at that path (what the tests of the launcher and its
// end-to-end test expect).

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> expectedLauncherCalls(const std::string& vlxPath) {
    return {
        "object 1: put 1 true",
        "object 1: put 1 true",
        "object 1: get 32 -> object 2",
        "object 1: get 5 -> object 3",
        "object 3: get 1 -> object 4",
        "object 3: get 9 -> object 5",
        "object 5: method 2 \"ASDF\" -> object 6",
        "object 6: method 9 \"ID\" -> object 7",
        "object 3: method 63 \"(VL-LOAD-ALL \\\"" + vlxPath + "\\\" )\\n\"",
    };
}

} // namespace testsupport
